// Answers of the arena, the daily battles and the sky tower besides the battle start
// and result themselves.
#include "model/CPlayer.h"
#include "handlers/CPlayerMessageHandlers.h"

#include "CommonFile/CBufReader.h"
#include "app/CGame.h"
#include "data/BoundedText.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "data/CInfoFormatter.h"
#include "data/SDailyBattleData.h"
#include "model/CPropTemplate.h"
#include "model/Notice.h"
#include "protocol/ArenaMessages.h"
#include "protocol/MessageTail.h"
#include "protocol/PlayerGroupBattleRanking.h"
#include "protocol/ReadCountedList.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/CDailyBattlePanel.h"
#include "ui/battle/CHeavenRoadRanking.h"
#include "ui/battle/HeavenRoad.h"
#include "ui/social/COfflinePvPPanel.h"

#include <vector>

namespace {

// Limit handed to CutToBytes for the tower notice; the line feed is added after the cut and does
// not count.
constexpr size_t TOWER_LINE_BYTES = 127;

} // namespace

template <> void CPlayer::OnPackage(const CS2C_OfflinePvPResult* msg)
{
    const SOfflinePvPRecord record = msg->m_Record;
    // A record with challenger 0 still reaches OnOfflinePvPResult below, but writes no battle log
    // line and ends no battle on the page.
    const bool shown = record.m_nChallenger != 0;
    const bool won = record.m_nWin != 0;
    if (shown)
        CGame::Inst()->Log(CHANNEL_BATTLE_LOG)
            << CDictionary::Inst().GetValueByKey(won ? "battle_victory" : "battle_defeat") << '\n';
    OnOfflinePvPResult(record);
    if (shown) {
        if (CBattlePage* page = CBattlePage::Inst())
            page->OnBattleEnd(won);
    }
}

template <> void CPlayer::OnPackage(const CS2C_BuyPvPChallengeCount*)
{
    BuyPvPChallengCount();
    if (COfflinePvPPanel* arena = COfflinePvPPanel::Inst())
        arena->RefreshChallengeCount();
}

template <> void CPlayer::OnPackage(const CS2C_StartDailyBattle* msg)
{
    const unsigned char type = msg->m_nKind;
    const SDailyBattleData* data = CFormula::Inst().GetDailyBattleDataByType(type);
    // Both tests are needed: data is read for its material and name, and type, which comes from
    // the message, indexes m_nDailyBattleUsed.
    if (data == nullptr || type >= DAILY_TYPES)
        return;
    // A non-zero m_nMaterial takes one off the used count of this type, so 3 becomes 2, and
    // reports the row's material as consumed. With 0 only the notice is written.
    if (msg->m_nMaterial != 0) {
        --m_nDailyBattleUsed[type];
        WriteConsumedProp(data->Material);
    }
    CGame::Inst()->Log(CHANNEL_NOTICE)
        << CDictionary::Inst().GetValueByKey("battle_waitting_nextbattle") << data->Name << '\n';
}

template <> void CPlayer::OnPackage(const CS2C_BuyDailyBattleCount*)
{
    BuyDailyBattleCount();
    if (CDailyBattlePanel* daily = CDailyBattlePanel::Inst()) {
        // The answer names no type, so the count of each one is redrawn, after the model has
        // changed.
        for (unsigned char type = 0; type < DAILY_TYPES; ++type)
            daily->RefreshChallengeCount(type);
    }
}

template <> void CPlayer::OnPackage(const CS2C_StartTiankongtaBattle*)
{
    CInfoFormatter fmt(CDictionary::Inst().GetValueByKey("start_tiankongta"));
    // The notice names the level above the highest one held: a maximum of 12 gives 13.
    fmt << static_cast<unsigned int>(m_nTiankongtaMaxLevel + 1u);
    CGame::Inst()->Log(CHANNEL_NOTICE) << CutToBytes(fmt.GetBuf(), TOWER_LINE_BYTES) << '\n';
}

template <> void CPlayer::OnPackage(const CS2C_StartTiankongtaSaodang*)
{
    // The model changes first because the refresh that follows has to show the new count.
    StartTiankongtaFastBattle();
    if (HeavenRoad* tower = HeavenRoad::Inst())
        tower->RefreshSaodangCount();
}

template <> void CPlayer::OnPackage(const CS2C_PlayerTiankongtaRanking* msg)
{
    if (msg->m_nResult != 1) {
        WriteNotice("Requset_failure");
        return;
    }
    CBufReader tail = GetMessageTail(*msg);
    // The player keeps no copy of the ranking: the list lives for this call and is dropped when no
    // ranking screen exists.
    std::vector<PlayerGroupBattleRanking> list;
    ReadCountedList<uint16_t>(tail, list);
    if (CHeavenRoadRanking* ranking = CHeavenRoadRanking::Inst())
        ranking->Refresh(list);
}
