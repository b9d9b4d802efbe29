#pragma once
// Stand-in for the gift-box contents page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class PackageContentsPage : public CPlaceholderFrame<PackageContentsPage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;
};
