#pragma once
// Stand-in for the guild home until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CConsortia;

class CConsortiaPage : public CPlaceholderFrame<CConsortiaPage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void ShowConsortia(CConsortia*) { }
    void RefreshPopulation() { }
    void RefreshExt() { }
    void RefreshConsortiaLV() { }
    void RefreshBattle() { }
};
