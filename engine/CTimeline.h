#pragma once
// A layout file's animation clock: a duration in frames at 60 frames per second,
// a current frame that moves by dt * 60 each frame, looping or stopping at the end.
// It runs on one node (CSceneNode::RunTimeline) and moves only while that node
// ticks (running, not paused), hidden or not.
//
// Nothing steps it: it keeps the frame and the animation time (CAnimationClock) at
// which it last started or stopped moving, and works its frame out when read, so a
// timeline costs nothing a frame however many run.
#include "engine/CAnimationClock.h"
#include "engine/CEngineObject.h"
#include "engine/TLiveCount.h"

class CTimeline : public CEngineObject, public TLiveCount<CTimeline>
{
public:
    static constexpr float FRAMES_PER_SECOND = CAnimationClock::FRAMES_PER_SECOND;

    explicit CTimeline(int durationFrames);

    int GetDuration() const { return m_nDuration; }
    float GetCurrentFrame() const;
    void Play(int fromFrame, bool loop);
    void Pause();
    void Resume();
    // False once a timeline that does not loop has reached its end.
    bool IsPlaying() const;
    bool IsLooping() const { return m_bLoop; }
    // Its node started or stopped ticking.
    void SetTicking(bool ticking);

private:
    // The frame now, from the frame and time it was last set at.
    double FrameNow() const;
    // Whether it still plays at that frame: one that does not loop stops at its end.
    bool PlaysAt(double frame) const;
    // Sets that frame and time to now.
    void Settle();

    int m_nDuration;
    float m_fFrame = 0.0f;
    double m_dSince = 0.0;
    bool m_bLoop = false;
    bool m_bPlaying = false;
    bool m_bTicking = false;
};
