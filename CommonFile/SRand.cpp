/*
 * Holds the shared generator and the float draw, which advances the state once.
 */
#include "CommonFile/SRand.h"

SRand* SRand::Inst()
{
    static SRand s_Inst;
    return &s_Inst;
}

template <> float SRand::Rand<float>(float min, float max)
{
    float r = static_cast<float>(Rand());
    float t1 = max - min;
    float t2 = r * t1;
    // With r = 16384, a draw from 0 to 10 gives 163840 / 32768 = 5.
    float t3 = t2 / 32768.0f;
    return t3 + min;
}
