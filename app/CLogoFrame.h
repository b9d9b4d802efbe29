#pragma once

#include "CommonFile/TClassTrigger.h"
#include "uikit/TScreenFrame.h"

#include <cstdint>

class CSceneNode;

// The splash: the logo fades in, waits at full opacity until the preload is done,
// fades out, shows the login panel and removes itself. Its ticks run on the client's
// timing wheel.
class CLogoFrame : public TScreenFrame<CLogoFrame>
{
public:
    static constexpr int TICK_MS = 33;
    static constexpr int OPACITY_STEP = 5;

    CLogoFrame(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    // The logo has reached full opacity.
    bool IsShown() const { return m_bShown; }
    // Starts the fade-out.
    void OnPreloadOK();
    void OnTick();

private:
    bool m_bShown = false;
    uint8_t m_nOpacity = 0;
    CSceneNode* m_pLogo = nullptr;
    TClassTrigger<CLogoFrame> m_trgTick;
};
