#pragma once
// Moves the node in a straight line to a point: a move by the offset from where
// the node stands when the action starts.
#include "engine/CMoveByAction.h"

class CMoveToAction : public CMoveByAction
{
public:
    CMoveToAction(float duration, const SPoint& to);

    void Start(CSceneNode* target) override;

private:
    SPoint m_To;
};
