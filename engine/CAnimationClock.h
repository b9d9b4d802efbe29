#pragma once
// The animation time of the running scene, in frames at 60 frames per second: the sum
// of every frame's dt * 60 (in float, as one step of a timeline adds it) since start.
// The frame driver's action step advances it; timelines read their frame from it, so
// none of them is stepped a frame. Main thread only.

class CAnimationClock
{
public:
    static constexpr float FRAMES_PER_SECOND = 60.0f;

    static double Now() { return s_dFrames; }
    // A dt that is not positive (or not a number) leaves the clock where it is.
    static void Advance(float dt)
    {
        if (dt > 0.0f)
            s_dFrames += static_cast<double>(dt * FRAMES_PER_SECOND);
    }

private:
    // A double counts whole frames exactly far beyond any run (2^53 of them).
    static inline double s_dFrames = 0.0;
};
