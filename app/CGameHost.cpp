/*
 * Forwards host calls to the game object and is the installed host from its constructor to its
 * destructor, unless a newer one takes over.
 */
#include "app/CGameHost.h"

#include "app/CGame.h"

// Set returns the host it displaces, kept for the destructor.
CGameHost::CGameHost(CGame& game)
    : m_Game(game)
    , m_pReplaced(Set(this))
{
}

CGameHost::~CGameHost()
{
    // Only the installed host takes itself back; a newer one stays.
    if (&Get() == this)
        Set(m_pReplaced);
}

int CGameHost::Register(int delay, CTrigger* trigger)
{
    return m_Game.Register(delay, trigger);
}

std::ostream& CGameHost::Log(EChannel channel)
{
    return m_Game.Log(channel);
}

void CGameHost::AddPlayer(CPlayer* player)
{
    m_Game.AddPlayer(player);
}

void CGameHost::ReadPlayerSetting(PlayerSetting& setting)
{
    if (m_fnReadSetting)
        m_fnReadSetting(setting);
}
