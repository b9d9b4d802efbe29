#pragma once
// Moves the node by an offset from where it stands when the action starts.
#include "engine/CIntervalAction.h"
#include "engine/Geometry.h"

class CMoveByAction : public CIntervalAction
{
public:
    CMoveByAction(float duration, const SPoint& delta);

    void Start(CSceneNode* target) override;
    void Update(float t) override;

protected:
    SPoint m_From;
    SPoint m_Delta;
};
