/*
 * Shows the sky tower's state from the main player's counters and the floor table, and sends the
 * challenge and sweep requests. Each showing refreshes the floors and the sweeps, so the texts are
 * current whenever the panel opens. The buttons change none of these numbers themselves; the two
 * refresh methods read them from the player again. The ranking is a separate panel created under
 * this one and opened from here.
 */
#include "ui/battle/HeavenRoad.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "data/CInfoFormatter.h"
#include "data/STiankongtaBattleData.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "protocol/ArenaMessages.h"
#include "ui/battle/CHeavenRoadRanking.h"

#include <algorithm>
#include <string>

namespace {

const char* const LAYOUT = "tuanzhan/tiantangzhilu2.csb";
const char* const FRAME = "Image_9:Image_11";
// The icons show their count and level labels.
constexpr uint32_t REWARD_ICON_OPTIONS = CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL;
const SColor FLOOR_AHEAD { 10, 185, 255 };
const SColor FLOOR_PASSED { 119, 119, 119 };

void SetNumber(CTextLabel* label, unsigned int value)
{
    SetLabelText(label, std::to_string(value));
}

} // namespace

HeavenRoad::HeavenRoad(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void HeavenRoad::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* frame = FindChild<CWidget>(root, FRAME);
    CWidget* board = FindChild<CWidget>(frame, "Image_8");
    // None of the tower's buttons plays the click sound.
    BindButton(frame, "Button_2", [this](CWidget* w) { OnHide(w); });
    BindButton(board, "Button_1", [this](CWidget* w) { OnSaodang(w); });
    BindButton(board, "Button_1_0", [this](CWidget* w) { OnChallenge(w); });
    BindButton(board, "Button_1_1", [this](CWidget* w) { OnShowRanking(w); });

    CWidget* ladder = FindChild<CWidget>(board, "Panel_3");
    // Rung i is the child tagged i, and its label is that child's own child tagged 0. RefreshLevel
    // fills the rungs from index 0 with the lowest floor shown.
    for (int i = 0; i < LADDER; ++i)
        m_pLadder[i] = FindChildByTag<CTextLabel>(FindChildByTag<CWidget>(ladder, i), 0);
    m_pBestFloor = FindChild<CTextLabel>(board, "Image_13_0:Text_27");
    m_pServerBestFloor = FindChild<CTextLabel>(board, "Image_13_0_0:Text_27_1");
    m_pNextFloor = FindChild<CTextLabel>(board, "Image_14:Text_29");
    m_pFloorValue = FindChild<CTextLabel>(board, "Image_14_1:Text_30");
    m_pSweeps = FindChild<CTextLabel>(board, "Image_14_1:Text_30_0:Text_30_0_0");
    // The reward hosts are the board's children tagged 0 to 2, matching the index into the floor's
    // reward arrays. A missing host leaves its entry null, and RefreshLevel skips it.
    for (int i = 0; i < REWARDS; ++i)
        if (CWidget* host = FindChildByTag<CWidget>(board, i))
            m_pRewards[i] = new CPropIcon(host, REWARD_ICON_OPTIONS);

    root->SetVisible(false);
    m_pRanking = new CHeavenRoadRanking(m_pLoadContext, root);
}

void HeavenRoad::OnSetVisible(bool visible)
{
    // Hiding needs no new numbers; only a showing reads the player again.
    if (!visible)
        return;
    RefreshLevel();
    RefreshSaodangCount();
}

void HeavenRoad::RefreshLevel()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    const uint16_t best = player->GetTiankongtaMaxLevel();
    SetNumber(m_pBestFloor, best);
    SetNumber(m_pServerBestFloor, player->GetTiankongtaServerMaxLevel());

    // The floor after the best; past the tower's top, the top floor itself.
    uint16_t next = static_cast<uint16_t>(best + 1);
    const CFormula& formula = CFormula::Inst();
    const STiankongtaBattleData* data = formula.GetTiankongtaBattleData(next);
    // No row means the best floor is already the last one in the table. With a best of 50 in a
    // table of 50 floors, 51 finds nothing and the panel shows floor 50 and its rewards.
    if (!data) {
        next = best;
        data = formula.GetTiankongtaBattleData(best);
    }
    SetNumber(m_pNextFloor, next);
    // Without any floor's data there is no value and no reward to show.
    SetNumber(m_pFloorValue, data ? data->ShownValue : 0);
    for (int i = 0; i < REWARDS; ++i) {
        if (!m_pRewards[i])
            continue;
        // The icons are reset to template 0 when there is no data, so rewards from an earlier
        // refresh do not stay on them.
        if (data)
            m_pRewards[i]->InitTemplate(data->RewardItem[i], static_cast<uint16_t>(data->RewardCount[i]), 0);
        else
            m_pRewards[i]->InitTemplate(0, 0, 0);
    }

    // The ladder ends at the next floor unless that would start it below 1. With a next floor of
    // 12 it shows 8 to 12; with 3 the start would be -1, so it shows 1 to 5.
    const int first = std::max<int>(1, static_cast<int16_t>(next - 4));
    const char* format = CDictionary::Inst().GetValueByKey("tiankongta_level");
    for (int j = 0; j < LADDER; ++j) {
        if (!m_pLadder[j])
            continue;
        const int floor = first + j;
        CInfoFormatter text(format);
        text << floor;
        m_pLadder[j]->SetString(text.GetBuf());
        // Floors up to the best count as passed. With a best of 11, floors 8 to 11 get the passed
        // colour and 12 the one for floors ahead; at the tower's top all five are passed.
        m_pLadder[j]->SetTextColor(floor > best ? FLOOR_AHEAD : FLOOR_PASSED);
    }
}

void HeavenRoad::RefreshSaodangCount()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player || !m_pSweeps)
        return;
    const int allowed = CPlayer::GetTiankongtaMaxSaodangCount();
    // The player holds the sweeps already used, while the label shows those left: 1 used of 3
    // allowed gives "2/3".
    const int left = allowed - static_cast<int>(player->GetTiankongtaSaodangCount());
    m_pSweeps->SetString(std::to_string(left) + "/" + std::to_string(allowed));
}

void HeavenRoad::OnChallenge(CWidget*)
{
    // Only the request goes out; the panel stays open and its floor numbers stay as they are until
    // RefreshLevel runs.
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->Send(CC2S_StartTiankongtaBattle());
}

void HeavenRoad::OnSaodang(CWidget*)
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->Send(CC2S_StartTiankongtaSaodang());
}

void HeavenRoad::OnShowRanking(CWidget*)
{
    if (m_pRanking)
        m_pRanking->SetVisible(true);
}

void HeavenRoad::OnHide(CWidget*)
{
    GetNode()->SetVisible(false);
}
