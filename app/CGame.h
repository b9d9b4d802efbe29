#pragma once
// The client object's message channels. Writers put one line at a time, ended by
// a line break; the frame loop takes the lines out and shows them.
#include "app/EChannel.h"

#include <sstream>
#include <string>

class CGame
{
public:
    static CGame* Inst();

    // Channel 0, or any value above 2, is kept but never shown.
    std::ostream& Log(int channel);
    // Everything written to the channel since the last drain.
    std::string DrainLog(int channel);

private:
    static constexpr int CHANNEL_SLOTS = 3;
    static int Slot(int channel) { return channel >= 1 && channel <= 2 ? channel : 0; }

    std::ostringstream m_Channels[CHANNEL_SLOTS];
};
