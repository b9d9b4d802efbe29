#pragma once

#include <functional>
#include <istream>
#include <string>

class CTranscript;

// Drives the client from UI actions, one a line ('#' starts a comment):
//   wait SECONDS                 game time passes
//   waitfor SCREEN [SECONDS]     until that screen is on top (default 60 s); the name
//                                may have several words ("daily login rewards")
//   waitline TEXT... [in SECONDS] until a transcript line holds TEXT
//   click SCREEN PATH            touch the widget's centre (fails when covered)
//   type SCREEN PATH TEXT...     type into a text field
//   tab N                        click bottom tab N of the main screen
//   inspect SLOT                 open the equipment-bag piece at SLOT in the equipment
//                                detail panel, as the inventory page does
//   quit
// SCREEN is login, reconnect, create, main, settings, prompt, equipment (the equipment
// detail panel), battle (the battle page), stage (its stage selection), daily (the
// daily dungeons), home, pray, achievement, welfare, welfare-new, welfare-login,
// welfare-recharge, welfare-level, welfare-vip, activity, open-server, server-recharge,
// sale, giftbox or ranking; PATH names children separated by ':', a "#N" step is the
// child with tag N.
class CScriptRunner
{
public:
    // frame runs one frame of the program and returns false once it must end.
    CScriptRunner(CTranscript& transcript, std::function<bool()> frame);

    // Runs every action of in; false at the first that fails (with an "error:" line).
    bool Run(std::istream& in);

private:
    bool RunLine(const std::string& line);
    bool Frames(double seconds);
    bool Fail(const std::string& why);

    CTranscript& m_Transcript;
    std::function<bool()> m_Frame;
    bool m_bQuit = false;
};
