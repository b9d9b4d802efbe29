#pragma once
// Engine objects belong to the main thread: loads touch them only on the
// main-thread side of a switch, and other threads reach them only through the
// run-on-main-thread queue. The main thread is the one that started the process.

// True on the thread that ran the program's static initialisation.
bool IsEngineThread();
