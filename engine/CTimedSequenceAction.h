#pragma once
// Timed actions one after the other as one timed action: its duration is the sum
// of theirs and its progress is shared out over them in order, so the whole run
// can be eased (a shake out and back under one ease-out).
#include "engine/CIntervalAction.h"

#include <memory>
#include <vector>

class CTimedSequenceAction : public CIntervalAction
{
public:
    explicit CTimedSequenceAction(std::vector<std::unique_ptr<CIntervalAction>> actions);
    void Start(CSceneNode* target) override;
    void Update(float t) override;

private:
    static float SumOfDurations(const std::vector<std::unique_ptr<CIntervalAction>>& actions);

    std::vector<std::unique_ptr<CIntervalAction>> m_Actions;
    // The action the progress is in and where it begins; each action starts when
    // the progress first reaches it, from where the one before left the node.
    size_t m_nCurrent = 0;
    float m_fCurrentBegin = 0.0f;
    bool m_bCurrentStarted = false;
};
