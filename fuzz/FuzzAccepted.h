#pragma once
// A target calls FuzzAccepted() when its input got past the parser into what the target
// checks. The seed replay fails when no seed does: a corpus of refusals alone checks
// little. One count for the process; libFuzzer runs ignore it.
#include <cstddef>

inline size_t& FuzzAcceptedCount()
{
    static size_t s_Count = 0;
    return s_Count;
}

inline void FuzzAccepted()
{
    ++FuzzAcceptedCount();
}
