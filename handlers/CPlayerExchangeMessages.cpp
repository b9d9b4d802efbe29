// Answers to the prayer draws, the VIP, achievement, military and amulet promotions,
// and the worship of another player.
#include "model/CPlayer.h"
#include "handlers/CPlayerMessageHandlers.h"

#include "app/CGame.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "data/SAmulet.h"
#include "engine/CSceneNode.h"
#include "engine/CWidget.h"
#include "model/Notice.h"
#include "protocol/ExchangeMessages.h"
#include "ui/battle/CSceneChange.h"
#include "ui/character/CAmulet.h"
#include "ui/character/CEquipmentPage.h"
#include "ui/home/CAchievement.h"
#include "ui/home/CMilitaryRank.h"
#include "ui/home/CPray.h"
#include "ui/home/CVip.h"
#include "ui/social/CRankingPanel.h"

namespace {

// At these levels and above, the handlers skip the call for the next level's data: VIP level 14
// asks for 15, level 15 asks for nothing.
constexpr unsigned char MAX_VIP_LEVEL = 15;
constexpr unsigned char MAX_ACHIEVEMENT_LEVEL = 14;
constexpr unsigned char MAX_MILITARY_LEVEL = 15;

// The "Image_1" mark on the panel of the card of a bought level (card L - 1), shown or hidden.
void SetAmuletMark(CAmulet& amulet, unsigned char level, bool visible)
{
    // Level 1 looks up card 0 and level 0 looks up card -1. A missing panel or mark leaves nothing
    // to change.
    if (CWidget* panel = amulet.GetCardPanel(static_cast<int>(level) - 1)) {
        if (CSceneNode* mark = panel->GetChildByName("Image_1"))
            mark->SetVisible(visible);
    }
}

} // namespace

template <> void CPlayer::OnPackage(const CS2C_QifuLuckyDrawOne* msg)
{
    const unsigned short price = CFormula::Inst().GetPrayDiamodNum();
    // Stored before the outcome is known, so a refused draw updates the free draw time too.
    m_nLastFreePrayTime = msg->m_nLastFreeTime;
    // One of the three is enough: with a price of 100, an answer with 40 diamonds and no free draw
    // still shows the prize if m_nDrawItemCount is 1.
    if (msg->m_nDiamond >= price || msg->m_nFree != 0 || msg->m_nDrawItemCount != 0) {
        if (CPray* pray = CPray::Inst())
            pray->showPrize(msg->m_nTemplateID, msg->m_nCount);
        return;
    }
    WriteNotice("general_info_lack_dimond");
}

template <> void CPlayer::OnPackage(const CS2C_QifuLuckyDrawTen* msg)
{
    // Unlike the single draw, only the diamonds in the message count here; there is no free draw
    // or draw item to stand in for them.
    if (msg->m_nDiamond < CPray::ShowQifuDiamondTen()) {
        WriteNotice("general_info_lack_dimond");
        return;
    }
    if (CPray* pray = CPray::Inst())
        pray->showPrizeTen(msg->m_nTemplateID, msg->m_nCount);
}

template <> void CPlayer::OnPackage(const CS2C_VIPduihuan* msg)
{
    const unsigned char level = msg->m_nLevel;
    // An unchanged level is how a refusal shows. Any other level is taken as it stands, a lower
    // one included.
    if (level == m_nVIPLevel) {
        WriteNotice("vip_TiSheng_failure");
        return;
    }
    // Must be read before m_nVIPLevel changes: read afterwards, it would equal the second reading
    // below and the scenes would never be refreshed.
    const bool sweepBefore = IsEnableBossChallengeSaodang();
    m_nVIPLevel = level;
    if (CVip* vip = CVip::Inst()) {
        vip->AddVIPExpData(level);
        vip->GetVipExpData(level);
        if (level < MAX_VIP_LEVEL)
            vip->GetVipExpDataNext(static_cast<unsigned char>(level + 1));
    }
    // Only a change from disabled to enabled refreshes the scenes; a level that switches the sweep
    // off does not.
    if (!sweepBefore && IsEnableBossChallengeSaodang()) {
        if (CSceneChange* scenes = CSceneChange::Inst())
            scenes->Refresh();
    }
}

template <> void CPlayer::OnPackage(const CS2C_Achievementduihuan* msg)
{
    const unsigned char level = msg->m_nLevel;
    if (level == m_nAchievementLevel) {
        WriteNotice("general_info_lack_achive");
        return;
    }
    m_nAchievementLevel = level;
    if (CAchievement* titles = CAchievement::Inst()) {
        titles->AddAchievementData(level);
        titles->GetAchieveData(level);
        // The cap is one lower than for VIP and military: level 13 asks for 14, and 14 is the
        // last.
        if (level < MAX_ACHIEVEMENT_LEVEL)
            titles->GetAchieveDataNext(static_cast<unsigned char>(level + 1));
    }
}

template <> void CPlayer::OnPackage(const CS2C_Militaryduihuan* msg)
{
    const unsigned char level = msg->m_nLevel;
    if (level == m_nMilitaryRankLevel) {
        WriteNotice("general_info_lack_PVP");
        return;
    }
    // Stored whether or not the screen exists; the screen calls below only follow the model.
    m_nMilitaryRankLevel = level;
    if (CMilitaryRank* ranks = CMilitaryRank::Inst()) {
        ranks->AddMilitaryData(level);
        ranks->GetMilitaryData(level);
        if (level < MAX_MILITARY_LEVEL)
            ranks->GetMilitaryDataNext(static_cast<unsigned char>(level + 1));
    }
}

template <> void CPlayer::OnPackage(const CS2C_Hufuduihuan* msg)
{
    const unsigned char level = msg->m_nLevel;
    const SAmulet* row = CFormula::Inst().GetAmuletData(level);
    // The null test has to come first, as the last test reads the row. That one compares the
    // player level carried by the message, not the player's own. All three refusals share one
    // notice.
    if (row == nullptr || level == m_nAmuletLevel || msg->m_nPlayerLevel < row->LevelRequired) {
        const CDictionary& dict = CDictionary::Inst();
        CGame::Inst()->Log(CHANNEL_NOTICE) << dict.GetValueByKey("general_info_lack_fusion") << " OR "
                                           << dict.GetValueByKey("general_info_lack_Level") << '\n';
        return;
    }
    m_nAmuletLevel = level;
    // Card L - 1 stands for level L; the screen answers null for a card it lacks.
    CAmulet* amulet = CAmulet::Inst();
    if (amulet) {
        // The mark on the new level's card stays hidden while the amulet data is added and the
        // equipment page refreshed, and is shown at the end.
        SetAmuletMark(*amulet, level, false);
        amulet->AddAmuletData(level);
    }
    if (CEquipmentPage* page = CEquipmentPage::Inst())
        page->RefreshAmulet();
    if (amulet)
        SetAmuletMark(*amulet, level, true);
}

template <> void CPlayer::OnPackage(const CS2C_Chongbai* msg)
{
    if (m_nChongbaiCount < WORSHIP_IDS)
        m_nChongbaiPlayerIDs[m_nChongbaiCount] = msg->m_nPlayerID;
    // Counts on even when the array is full: after WORSHIP_IDS entries a further answer raises the
    // count but stores no ID, so the count must not be used unchecked as an index.
    ++m_nChongbaiCount;
    // The notice names the player the answer names.
    if (CRankingPanel* ranking = CRankingPanel::Inst())
        ranking->RefreshChongbaiCount(msg->m_nPlayerID);
}
