#pragma once
// What the client object hands the rules and the screens: its timing wheel (one tick
// a millisecond), its message channels, the arrival of the main player and the stored
// idle settings. The client object installs its host when it is built and takes it back
// when it goes, giving the place back to the host it replaced (hosts come and go in
// nested order); without one, a timer is not armed and a line goes nowhere (both
// logged), and the settings are left as they are.
#include "model/EChannel.h"

#include <ostream>

class CPlayer;
class CTrigger;
struct PlayerSetting;

class IGameHost
{
public:
    // The installed host, or the one that does nothing; never null.
    static IGameHost& Get();

    // Arms trigger to fire delay ticks from now; the wheel refuses delays below 1.
    virtual int Register(int delay, CTrigger* trigger) = 0;
    // The stream of a message channel; write one line and end it with a line break.
    virtual std::ostream& Log(EChannel channel) = 0;
    virtual void AddPlayer(CPlayer* player) = 0;
    // Fills setting from the stored idle settings, writing the first-run defaults once.
    virtual void ReadPlayerSetting(PlayerSetting& setting) = 0;

protected:
    IGameHost() = default;
    ~IGameHost() = default;
    // Installs host (null: none) and returns the one it replaced, null for none.
    static IGameHost* Set(IGameHost* host);
};
