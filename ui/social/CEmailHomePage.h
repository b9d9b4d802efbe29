#pragma once
// Stand-in for the mail screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class CEmailHomePage
{
public:
    static CEmailHomePage* Inst() { return nullptr; }

    // Redraws one mailbox (1 the player's, 2 the system's).
    void Refresh(int) { }
    // A receipt or deletion was applied: clears the selection, redraws the mailbox.
    void ReceiveSuccess(unsigned char) { }
    void DeleteSuccess(unsigned char) { }
};
