#pragma once
// Stand-in for the equipment detail panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

#include <sstream>

class CProp;
class CPropEquipment;

class CEquipmentInfoPanel : public CPlaceholderFrame<CEquipmentInfoPanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    // The research view: the end time and the item researched (null keeps the item).
    void Refresh(unsigned long long, CProp*) { }
    void HideRoot() { }
    // The item description writers, as rich-text markup appended to the stream.
    static void FormatEquipmentTemplateDesc(CPropEquipment*, std::stringstream&) { }
    static void FormatCommonPropDesc(CProp*, std::stringstream&) { }
};
