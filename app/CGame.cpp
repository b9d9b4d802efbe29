#include "app/CGame.h"

CGame* CGame::Inst()
{
    static CGame s_Game;
    return &s_Game;
}

std::ostream& CGame::Log(int channel)
{
    return m_Channels[Slot(channel)];
}

std::string CGame::DrainLog(int channel)
{
    std::ostringstream& stream = m_Channels[Slot(channel)];
    std::string text = stream.str();
    stream.str(std::string());
    stream.clear();
    return text;
}
