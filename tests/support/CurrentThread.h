#pragma once
// glibc declares pthread_self const, so an optimiser may read the thread once for a
// whole coroutine body; reading it through a volatile pointer cannot be merged across
// a switch, so a body that hops threads sees each thread it runs on.
#include <thread>

inline std::thread::id (*volatile g_CurrentThread)() = &std::this_thread::get_id;

inline std::thread::id CurrentThreadId()
{
    return g_CurrentThread();
}
