#pragma once
// A layout file's animation clock: a duration in frames at 60 frames per second,
// a current frame advanced by dt * 60, looping or stopping at the end. It runs on
// a node (CSceneNode::RunTimeline) and pauses with it.
#include "engine/CEngineObject.h"
#include "engine/TLiveCount.h"

class CTimeline : public CEngineObject, public TLiveCount<CTimeline>
{
public:
    static constexpr float FRAMES_PER_SECOND = 60.0f;

    explicit CTimeline(int durationFrames);

    int GetDuration() const { return m_nDuration; }
    float GetCurrentFrame() const { return m_fCurrent; }
    void Play(int fromFrame, bool loop);
    void Pause() { m_bPlaying = false; }
    void Resume() { m_bPlaying = true; }
    bool IsPlaying() const { return m_bPlaying; }
    bool IsLooping() const { return m_bLoop; }
    void Advance(float dt);

private:
    int m_nDuration;
    float m_fCurrent = 0.0f;
    bool m_bLoop = false;
    bool m_bPlaying = false;
};
