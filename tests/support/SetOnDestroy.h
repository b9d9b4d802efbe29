#pragma once

// Sets a flag when its scope ends, normally or by unwinding: shows whether
// the destructors of an abandoned stack ran.
struct SSetOnDestroy
{
    bool& Flag;
    ~SSetOnDestroy() { Flag = true; }
};
