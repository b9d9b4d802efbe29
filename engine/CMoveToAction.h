#pragma once
// Moves the node in a straight line to a point.
#include "engine/CIntervalAction.h"
#include "engine/Geometry.h"

class CMoveToAction : public CIntervalAction
{
public:
    CMoveToAction(float duration, const SPoint& to);

    void Start(CSceneNode* target) override;
    void Update(float t) override;

private:
    SPoint m_From;
    SPoint m_To;
};
