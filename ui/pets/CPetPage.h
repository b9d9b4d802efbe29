#pragma once
// Stand-in for the pet page (tab 4) until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CPetPage : public CPlaceholderFrame
{
public:
    CPetPage(ILoadContext* ctx, CSceneNode* parent) { BuildEmpty(ctx, parent); }
};
