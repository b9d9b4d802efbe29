#pragma once
// Marks the definition of a function that runs on every frame, an idle one too. At speed
// 1 a frame follows a sleep of some 16 ms, after which the caches and the TLB hold little
// of the program: each code page a frame touches costs a miss. The compiler places the
// functions so marked side by side (GCC's and clang's hot section), so that the frame's
// code spans a few pages instead of one page per file.
#if defined(__GNUC__)
#define QV_EVERY_FRAME __attribute__((hot))
#else
#define QV_EVERY_FRAME
#endif
