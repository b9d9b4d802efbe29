#pragma once
// A property a fuzz target checks: when it fails, the run ends there, saying what broke
// (libFuzzer keeps the input that did it).
#include <cstdio>
#include <cstdlib>

inline void FuzzCheck(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}
