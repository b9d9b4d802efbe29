#pragma once
// One step of a fold-out's size fraction toward its target (0 folded, 1 open): step
// by step, landing on the target exactly once it is reached or passed. more tells
// whether another step is due.
inline float FoldStep(float current, float target, float step, bool& more)
{
    more = false;
    if (target >= current) {
        current += step;
        if (current >= target)
            return target;
    } else {
        current -= step;
        if (current <= target)
            return target;
    }
    more = true;
    return current;
}
