/*
 * Walks one entry list to attach a screen's triggers or detach them; Stop needs no player, because
 * each trigger unregisters itself.
 */
#include "uikit/MainPlayerWatch.h"

#include "CommonFile/CTrigger.h"
#include "model/CPlayer.h"

MainPlayerWatch::MainPlayerWatch(std::initializer_list<Entry> entries)
    : m_Entries(entries)
{
}

CPlayer* MainPlayerWatch::Follow() const
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player) {
        Stop();
        return nullptr;
    }
    for (const Entry& entry : m_Entries)
        player->Register(entry.first, entry.second);
    return player;
}

void MainPlayerWatch::Stop() const
{
    for (const Entry& entry : m_Entries)
        entry.second->Unregister();
}
