#pragma once
// The client object: the program's one timing wheel and its message channels.
// For now only what the battle needs; the connection life cycle, the settings and
// the global data loading join it with the application shell.
#include "CommonFile/TimedTrigger.h"
#include "app/EChannel.h"

#include <sstream>
#include <string>

class CGame : public CTimedTrigger<4096>
{
public:
    static CGame* Inst();

    // The text stream of a channel; the writer ends each line with '\n'. Channels
    // outside 1 and 2 share one stream that nobody shows.
    std::ostream& Log(EChannel channel);
    // Takes out everything written to a channel so far (the frame loop's drain).
    std::string TakeLog(EChannel channel);

private:
    std::ostringstream m_Channels[CHANNEL_COUNT];
};
