/*
 * Turns a sync block into the state of the one shared battle and writes that state back in the
 * same layout. Unpack and Pack must name the fields in the same order, since the block carries no
 * tags; the queries read what the last Unpack left.
 */
#include "model/CConsortialBattle.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/IBufReader.h"
#include "data/CFormula.h"
#include "model/CPlayer.h"

CConsortialBattle CConsortialBattle::s_battle;

void CConsortialBattle::Unpack(IBufReader& in)
{
    // Cleared before the length test, so an empty block and a full one both drop the earlier
    // players.
    m_vecJoined.clear();
    if (in.GetBytesLeft() == 0) {
        m_nBattleID = 0;
        return;
    }
    in.Read(m_nBattleID);
    in.Read(m_nLevel);
    in.Read(m_nBossHp);
    in.Read(m_nBuffCount);
    in.Read(m_nUnused);
    in.Read(m_nEndTime);
    // A pair cut short at the end of the block is not a player.
    while (in.GetBytesLeft() >= 2 * sizeof(uint32_t)) {
        SJoinedPlayerInfo info;
        in.Read(info.m_nPlayerID);
        in.Read(info.m_nValue);
        m_vecJoined.push_back(info);
    }
}

void CConsortialBattle::Pack(CBufFile& out, bool withPlayers) const
{
    out.Write(m_nBattleID);
    out.Write(m_nLevel);
    out.Write(m_nBossHp);
    out.Write(m_nBuffCount);
    out.Write(m_nUnused);
    out.Write(m_nEndTime);
    // Unpack reads such a short block as a battle that nobody has joined.
    if (!withPlayers)
        return;
    for (const SJoinedPlayerInfo& info : m_vecJoined) {
        out.Write(info.m_nPlayerID);
        out.Write(info.m_nValue);
    }
}

bool CConsortialBattle::IsJoined(unsigned int playerID) const
{
    for (const SJoinedPlayerInfo& info : m_vecJoined)
        if (info.m_nPlayerID == playerID)
            return true;
    return false;
}

unsigned int CConsortialBattle::GetBossMaxHp() const
{
    const SConsortiaBattleItem* row = CFormula::Inst().GetConsortiaBattleData(m_nLevel);
    // A caller that divides by this must handle 0.
    return row ? row->Values[1] : 0;
}

bool CConsortialBattle::IsJoined(const CPlayer* player) const
{
    return player && IsJoined(player->GetPlayerID());
}
