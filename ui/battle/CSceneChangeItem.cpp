/*
 * Ties one existing row widget to a scene id and keeps its lock and two buttons in step with the
 * highest scene the main player has reached. Refresh reads that limit again on each call, so it
 * has to run after the player's progress or VIP state changes. A tap on the enter button sends its
 * request from here, while a boss challenge goes through the panel's shared check.
 */
#include "ui/battle/CSceneChangeItem.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/SetShown.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "protocol/SceneBattleMessages.h"
#include "ui/battle/CSceneChange.h"

namespace {

constexpr int BUTTONS_TAG = 2;
constexpr int BOSS_TAG = 3;
constexpr int ENTER_TAG = 4;
constexpr int LOCK_TAG = 5;

} // namespace

CSceneChangeItem::CSceneChangeItem(uint16_t sceneID, CWidget* row)
    : m_nSceneID(sceneID)
{
    CreateFromExistWidget(nullptr, row);
}

void CSceneChangeItem::OnCreated()
{
    CWidget* buttons = FindChildByTag<CWidget>(GetNode(), BUTTONS_TAG);
    m_pEnterButton = BindButton(
        FindChildByTag<CWidget>(buttons, ENTER_TAG), [this](CWidget* w) { OnChangeScene(w); },
        EClickSound::Play);
    m_pBossButton = BindButton(
        FindChildByTag<CWidget>(buttons, BOSS_TAG), [this](CWidget* w) { OnBossChallenge(w); },
        EClickSound::Play);
    m_pLockImage = FindChildByTag<CWidget>(buttons, LOCK_TAG);
}

void CSceneChangeItem::Refresh()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    const uint16_t max = player->GetMaxWorldSceneID();
    const bool locked = m_nSceneID > max;
    SetShown(m_pLockImage, locked);
    // Below the highest scene a VIP's challenge is answered as a sweep: the button says so.
    const bool bright = m_nSceneID >= max || !player->IsEnableBossChallengeSaodang();
    // Brightness and enabling are set apart. With a highest scene of 5 and sweeping enabled, row 3
    // is not bright but can be tapped, row 5 is bright and can be tapped, and row 6 is bright but
    // disabled.
    if (m_pBossButton) {
        m_pBossButton->SetBright(bright);
        m_pBossButton->SetEnabled(!locked);
    }
    if (m_pEnterButton)
        m_pEnterButton->SetEnabled(!locked);
}

void CSceneChangeItem::OnChangeScene(CWidget*)
{
    if (CPlayer* player = CPlayer::GetMainPlayer()) {
        CC2S_EnterScene request;
        request.m_nSceneID = m_nSceneID;
        player->Send(request);
    }
    // Moving the battle ends the selection, so the panel closes without waiting for an answer.
    if (CSceneChange* panel = CSceneChange::Inst())
        panel->SetVisible(false);
}

void CSceneChangeItem::OnBossChallenge(CWidget*)
{
    // On false nothing was sent, so the panel stays open for another choice.
    if (!CSceneChange::RequestBossChallenge(m_nSceneID))
        return;
    if (CSceneChange* panel = CSceneChange::Inst())
        panel->SetVisible(false);
}
