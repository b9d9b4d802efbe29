#pragma once
// Stand-in for the artifact devour panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CPropEquipment;

class ArtifactDevourPanel : public CPlaceholderFrame<ArtifactDevourPanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    // Opens the panel for the equipment.
    void ShowPropEquipment(CPropEquipment*) { }
};
