#include "app/CGame.h"

#include <locale>

CGame* CGame::Inst()
{
    static CGame s_Inst;
    return &s_Inst;
}

std::ostream& CGame::Log(EChannel channel)
{
    const int i = channel == CHANNEL_NOTICE || channel == CHANNEL_BATTLE_LOG ? channel : CHANNEL_DEFAULT;
    // Numbers look the same whatever locale the process runs in.
    m_Channels[i].imbue(std::locale::classic());
    return m_Channels[i];
}

std::string CGame::TakeLog(EChannel channel)
{
    const int i = channel == CHANNEL_NOTICE || channel == CHANNEL_BATTLE_LOG ? channel : CHANNEL_DEFAULT;
    std::string text = m_Channels[i].str();
    m_Channels[i].str(std::string());
    m_Channels[i].clear();
    return text;
}
