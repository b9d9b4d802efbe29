#pragma once
// Stand-in for the chat target chooser until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"
#include "protocol/SPlayerInfoData.h"

#include <vector>

class InformationBox : public CPlaceholderFrame<InformationBox>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void RefreshPerson(const std::vector<SPlayerInfoData>&, unsigned int) { }
    void AddWorldItem(const SPlayerInfoData&) { }
    void RefreshWorld() { }
    void AddPrivateObject(const SPlayerInfoData&) { }
};
