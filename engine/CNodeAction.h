#pragma once
// A timed change of a node, stepped by the frame driver while the node runs.
class CSceneNode;

class CNodeAction
{
public:
    virtual ~CNodeAction() = default;

    // Once, before the first step.
    virtual void Start(CSceneNode* target) { m_pTarget = target; }
    // Advances by dt seconds and returns the part of dt left over after the action
    // completed (0 while it still runs), so a sequence can hand it on.
    virtual float Step(float dt) = 0;
    bool IsDone() const { return m_bDone; }

protected:
    CSceneNode* m_pTarget = nullptr;
    bool m_bDone = false;
};
