#pragma once
// Stand-in for the stage selection (built by the battle page) until its screen is built: it takes its place
// in the main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CSceneChange : public CPlaceholderFrame<CSceneChange>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void ShowBossChallengePrompt() { }
    void RefreshBossChallengeCount() { }
    void Refresh() { }
};
