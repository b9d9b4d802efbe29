#pragma once
// Stand-in for another player's details view until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
class CPlayer;

class OtherPlayerInfoPanel
{
public:
    static OtherPlayerInfoPanel* Inst() { return nullptr; }

    // Takes ownership of the player, deleting the one shown before.
    void Show(CPlayer*) { }
};
