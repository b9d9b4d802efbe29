#pragma once
// A progress bar, 0 to 100 percent.
#include "engine/CWidget.h"

class CLoadingBar : public CWidget, public TLiveCount<CLoadingBar>
{
public:
    // Clamped to [0, 100]; a value that is not a number counts as 0.
    void SetPercent(float percent);
    float GetPercent() const { return m_fPercent; }

protected:
    CSceneNode* CloneSelf() const override { return new CLoadingBar(*this); }

private:
    float m_fPercent = 0.0f;
};
