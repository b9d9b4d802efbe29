#pragma once

#include "CommonFile/TClassTrigger.h"
#include "uikit/TScreenFrame.h"

#include <cstdint>

class CSceneNode;
class CTextLabel;

// The loading overlay while a screen loads or a reconnection runs: "Loading" with a
// growing row of dots and a looping effect. Lives until the process ends.
class CLoading : public TScreenFrame<CLoading>
{
public:
    static constexpr int TICK_MS = 100;
    static constexpr uint8_t MAX_DOTS = 10;

    CLoading(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void Show();
    void Hide();
    void OnTick();

private:
    uint8_t m_nDots = 0;
    CSceneNode* m_pFx = nullptr;
    CTextLabel* m_pText = nullptr;
    TClassTrigger<CLoading> m_trgTick;
};
