#pragma once
// Stand-in for the gem inlay panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CPropEquipment;

class InlayPanel : public CPlaceholderFrame<InlayPanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void ShowPropEquipment(CPropEquipment*) { }
};
