#pragma once
// Stand-in for the mailbox until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CEmailHomePage : public CPlaceholderFrame<CEmailHomePage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void Show() { }
    // Redraws one mailbox (1 the player's, 2 the system's).
    void Refresh(int) { }
    // A receipt or deletion was applied: clears the selection, redraws the mailbox.
    void ReceiveSuccess(unsigned char) { }
    void DeleteSuccess(unsigned char) { }
};
