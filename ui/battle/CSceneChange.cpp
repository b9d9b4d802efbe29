/*
 * Lists the world scenes as rows and handles challenges to their bosses and the purchase of more
 * challenges. OnCreated binds the controls and has BuildRows load one layout per scene; Refresh
 * updates the rows and the remaining count. Challenges go through RequestBossChallenge, which
 * checks the daily limit before sending. The guide prompt uses the same path for a fixed scene and
 * closes the page once the request is sent.
 */
#include "ui/battle/CSceneChange.h"

#include "uikit/BindWidget.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/IMainScreen.h"
#include "battle/CWorldScene.h"
#include "data/CDictionary.h"
#include "engine/CLayoutLoader.h"
#include "engine/CListView.h"
#include "engine/CLogger.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/Notice.h"
#include "protocol/SceneBattleMessages.h"
#include "ui/battle/CSceneChangeItem.h"
#include "ui/battle/GuidePointer.h"

#include <string>

namespace {

const char* const LAYOUT = "Layer9.csb";
const char* const FRAME = "Image_9:Image_1";
const char* const ROW_FOLDER = "VSxinxi/fubentupian/fubenwenjian/";
const SGuidePointer BOSS_PROMPT { "xinshouyindao/zhandouyindao3.csb", "Panel_1:Button_5", "Panel_3",
    { 62.0f, 47.0f } };

} // namespace

CSceneChange::CSceneChange(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

CSceneChange::~CSceneChange() = default;

void CSceneChange::OnCreated()
{
    CWidget* frame = FindChild<CWidget>(GetNode(), FRAME);
    BindTouch(
        frame, "Button_1", [this](CWidget* w, ETouchPhase p) { OnHide(w, p); }, EClickSound::Play);
    CWidget* board = FindChild<CWidget>(frame, "Image_2");
    m_pChallengesLeft = FindChild<CTextLabel>(board, "Text_2_0");
    BindButton(
        board, "Button_4_1", [this](CWidget* w) { OnBuyChallengeCount(w); }, EClickSound::Play);
    m_pStageList = FindChild<CListView>(board, "Image_6:ListView_1");
    if (m_pStageList)
        m_pStageList->SetLayoutType(ELayoutType::Vertical);
    BuildRows();
}

void CSceneChange::BuildRows()
{
    // Without the list there are no rows, and Refresh then updates only the counter.
    if (!m_pStageList)
        return;
    // The list ends at the first gap in the scene ids.
    for (CWorldScene* scene : CWorldScene::GetAllWorldScenes()) {
        if (!scene)
            break;
        const std::string path = std::string(ROW_FOLDER) + scene->GetUIName();
        TRetained<CSceneNode> loaded(CLayoutLoader::Load(path, nullptr));
        auto* row = loaded ? dynamic_cast<CWidget*>(loaded->GetFirstChild()) : nullptr;
        if (!row) {
            CLogger::Inst().Print("stage row not loaded: %s", path.c_str());
            // A layout that fails to load costs only its own row. Positions in m_vecItems may
            // therefore differ from those in the scene list, which is why each item is given its
            // scene's id.
            continue;
        }
        // Held while it moves from the loaded tree to the list.
        TRetained<CWidget> keep(row);
        // Detached first, so that the row does not have two parents; the rest of the loaded tree
        // is let go at the end of this pass.
        loaded->RemoveChild(row, false);
        m_pStageList->PushBackItem(row);
        m_vecItems.push_back(new CSceneChangeItem(scene->GetID(), row));
    }
}

void CSceneChange::Refresh()
{
    for (CSceneChangeItem* item : m_vecItems)
        item->Refresh();
    RefreshBossChallengeCount();
}

void CSceneChange::RefreshBossChallengeCount()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player || !m_pChallengesLeft)
        return;
    // Both numbers are made signed before subtracting, so a count above the limit gives a small
    // negative number instead of a huge wrapped one.
    const int left
        = static_cast<int>(DAILY_BOSS_CHALLENGES) - static_cast<int>(player->GetBossChallengeCount());
    m_pChallengesLeft->SetString(std::to_string(left));
}

// True means only that the request was sent, not that the challenge was accepted. The player's
// count is not changed here, so the label stays as it is until a refresh.
bool CSceneChange::RequestBossChallenge(uint16_t sceneID)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return false;
    if (player->GetBossChallengeCount() >= DAILY_BOSS_CHALLENGES) {
        WriteNotice("not_enough_challenge_count");
        return false;
    }
    CC2S_StartBossChallenge request;
    request.m_nSceneID = sceneID;
    player->Send(request);
    return true;
}

void CSceneChange::OnHide(CWidget*, ETouchPhase phase)
{
    // Closes on the press itself; the later phases of the same touch are ignored.
    if (phase == ETouchPhase::Began)
        SetVisible(false);
}

void CSceneChange::OnBuyChallengeCount(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player || !player->CheckBuyBossChallenge())
        return;
    // The callback keeps a plain pointer to this page, so the page must still exist when the
    // purchase is confirmed.
    if (IMainScreen* main = IMainScreen::Get())
        main->ShowCommonBuy([this](CWidget* w) { OnBuyChallengeCountOK(w); },
            CDictionary::Inst().GetValueByKey("buy_boss_challenge_count"));
}

void CSceneChange::OnBuyChallengeCountOK(CWidget*)
{
    PlayClickSound();
    CPlayer* player = CPlayer::GetMainPlayer();
    // Checked again because the player's state may have changed while the dialog was open.
    if (player && player->CheckBuyBossChallenge())
        player->Send(CC2S_BuyBossChallengeCount());
}

void CSceneChange::ShowBossChallengePrompt()
{
    PlayClickSound();
    ShowGuidePointer(m_pBossPrompt, GetNode(), BOSS_PROMPT, [this](CWidget* w) { OnBossChallenge(w); });
}

void CSceneChange::OnBossChallenge(CWidget*)
{
    // A refused request leaves both the prompt and the page in place.
    if (!RequestBossChallenge(GUIDE_SCENE))
        return;
    // The prompt may already be off the page, so it is removed only while it has a parent.
    if (m_pBossPrompt && m_pBossPrompt->GetParent())
        m_pBossPrompt->RemoveFromParent(false);
    SetVisible(false);
}
