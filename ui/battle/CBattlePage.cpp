/*
 * Runs the battle page: its tabs, the fighters' head frames, the scene name and the effects the
 * battle asks for through IBattleView. ReInit ties the page to the main player through m_Watch,
 * whose events then report battle begins and scene changes. OnBattleBegin fills the head frames
 * and sets m_bBattleBegin, without which the effect calls do nothing; the flag stays set after a
 * battle's end until Reset. The state layer shows the waiting effect, is emptied for a battle, and
 * shows the result effect, which hands back to the waiting one by a scheduled callback. Whatever
 * changes that layer cancels the callback first.
 */
#include "ui/battle/CBattlePage.h"

#include "uikit/BindWidget.h"
#include "uikit/CFxManager.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/IMainScreen.h"
#include "uikit/SetShown.h"
#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "battle/CWorldScene.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "data/CInfoFormatter.h"
#include "data/LocalTime.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"
#include "model/IGameHost.h"
#include "protocol/SceneBattleMessages.h"
#include "ui/battle/BattleGroupPage.h"
#include "ui/battle/CBattleRecord.h"
#include "ui/battle/CBattleStat.h"
#include "ui/battle/CCharHeadFrame.h"
#include "ui/battle/CDropStat.h"
#include "ui/battle/CSceneChange.h"
#include "ui/battle/GuidePointer.h"
#include "ui/battle/NewPlayerPrompt.h"

#include <cstdio>
#include <string>

namespace {

const char* const LAYOUT = "Layer3.csb";
const char* const LOWER_PANEL = "Panel_1:Image_7";
const char* const BATTLE_AREA = "Panel_1:Image_2";
// The order is shared with the handlers in OnCreated and the panels in ShowTab: record,
// statistics, drops.
const char* const TAB_NAMES[CBattlePage::TABS] = { "CheckBox_1", "CheckBox_1_0", "CheckBox_1_1" };

const char* const FX_WAITING = "VSxinxi/FX/dengdaixiayichang.csb";
const char* const FX_VICTORY = "VSxinxi/FX/zhandoushengli.csb";
const char* const FX_DEFEAT = "VSxinxi/FX/zhandoushibai.csb";

const SGuidePointer MAP_PROMPT { "xinshouyindao/zhandouyindao2.csb", "Panel_1_0:Button_19_0", "Panel_1",
    { 136.0f, 145.0f } };
const char* const GUIDE_LAYOUT = "xinshouyindao/xinshouyidaozhuye.csb";

// The state layer's one-shot callback: the result effect gives way to the waiting one.
const char* const REMOVE_KEY = "Remove";
// The group battle page's background layer.
constexpr unsigned GROUP_BATTLE_BACKGROUND = 6;

void Notice(const char* key)
{
    IGameHost::Get().Log(CHANNEL_NOTICE) << CDictionary::Inst().GetValueByKey(key) << '\n';
}

// No character counts as the player's side, so an effect without a caster is not mirrored.
bool IsPlayerSide(const CCharacter* c)
{
    return !c || c->GetCamp() == 0;
}

} // namespace

CBattlePage::CBattlePage(ILoadContext* ctx, CSceneNode* parent)
    : m_trgBattleBegin(this, &CBattlePage::OnBattleBegin)
    , m_trgScene(this, &CBattlePage::OnWorldSceneChanged)
    , m_Watch({ { PLAYER_EVENT_BATTLE_BEGIN, &m_trgBattleBegin }, { PLAYER_EVENT_ENTER_SCENE, &m_trgScene } })
    , m_trgBigFxTimeout(this, &CBattlePage::OnBigFxTimeout)
{
    m_bBattleBegin = false;
    CreateFromRes(ctx, LAYOUT, parent, false);
}

// The triggers are withdrawn so that neither a player event nor the effect timer can call into a
// destroyed page, and Uninstall does the same for the battle's calls.
CBattlePage::~CBattlePage()
{
    m_trgBattleBegin.Unregister();
    m_trgScene.Unregister();
    m_trgBigFxTimeout.Unregister();
    IBattleView::Uninstall(this);
}

// Installed only after the base class has finished, so battle calls meet a page whose widgets are
// already bound.
void CBattlePage::OnBuilt()
{
    TScreenFrame::OnBuilt();
    IBattleView::Install(this);
}

// Finds the layout's widgets and builds the parts that live in them. A widget may be missing, so
// the pointers kept here are tested wherever they are used.
void CBattlePage::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* lower = FindChild<CWidget>(root, LOWER_PANEL);
    m_pLowerPanel = lower;

    using TabHandler = void (CBattlePage::*)(CCheckBox*, ECheckBoxEvent);
    const TabHandler handlers[TABS]
        = { &CBattlePage::OnBattleRecordShow, &CBattlePage::OnBattleStatShow, &CBattlePage::OnDropStatShow };
    for (int i = 0; i < TABS; ++i) {
        // Copied for each pass because the callback outlives the loop; a reference into handlers
        // would dangle.
        const TabHandler h = handlers[i];
        m_pTabs[i] = BindCheckBox(
            lower, TAB_NAMES[i], [this, h](CCheckBox* box, ECheckBoxEvent e) { (this->*h)(box, e); },
            EClickSound::Play);
        if (m_pTabs[i])
            m_pTabs[i]->SetSelected(i == 0);
    }
    m_pStageButton = BindTouch(
        lower, "Button_4_1", [this](CWidget* w, ETouchPhase p) { OnSceneChangeShow(w, p); },
        EClickSound::Play);

    CSceneNode* tabHost = FindChild<CSceneNode>(lower, "Panel_2");
    m_pBattleRecord = new CBattleRecord(m_pLoadContext, tabHost);
    m_pBattleStat = new CBattleStat(m_pLoadContext, tabHost);
    m_pDropStat = new CDropStat(m_pLoadContext, tabHost);
    // Has to follow the creation of the three panels: they share one host, and this call hides all
    // but the first.
    ShowTab(0);

    BindButton(
        lower, "Button_4", [this](CWidget* w) { OnBattleGroup(w); }, EClickSound::Play);
    BindButton(
        lower, "Button_4_0", [this](CWidget* w) { OnFastBattle(w); }, EClickSound::Play);

    // Hangs on the root, not the lower panel, and stays hidden until the stage button or the map
    // prompt opens it.
    m_pSceneChange = new CSceneChange(m_pLoadContext, root);
    m_pSceneChange->SetVisible(false);

    CWidget* area = FindChild<CWidget>(root, BATTLE_AREA);
    m_pSceneName = FindChild<CTextLabel>(area, "Image_24:Text_4");
    for (int i = 0; i < HEAD_FRAMES; ++i) {
        // Frame names count from 1 and battle slots from 0: "head1" shows the character of slot 0.
        const std::string name = "head" + std::to_string(i + 1);
        if (CWidget* head = FindChild<CWidget>(area, name.c_str()))
            m_pHeadFrames[i] = new CCharHeadFrame(m_pLoadContext, head);
    }

    m_pBigFxPanel = FindChild<CWidget>(area, "Panel_4");
    SetShown(m_pBigFxPanel, false);
    m_pStateLayer = FindChild<CWidget>(area, "Panel_3");

    CreateChatBar(root);
}

// index runs from 0 to TABS - 1. The chosen box is not selected here: the touch, or OnCreated for
// the first tab, has done that already.
void CBattlePage::ShowTab(int index)
{
    CUIFrame* const panels[TABS] = { m_pBattleRecord, m_pBattleStat, m_pDropStat };
    for (int i = 0; i < TABS; ++i) {
        if (panels[i])
            panels[i]->SetVisible(i == index);
        if (m_pTabs[i]) {
            if (i != index)
                m_pTabs[i]->SetSelected(false);
            // A selected tab cannot be unselected by touching it again.
            m_pTabs[i]->SetTouchEnabled(i != index);
        }
    }
}

void CBattlePage::OnBattleRecordShow(CCheckBox*, ECheckBoxEvent event)
{
    if (event == ECheckBoxEvent::Selected)
        ShowTab(0);
}

void CBattlePage::OnBattleStatShow(CCheckBox*, ECheckBoxEvent event)
{
    if (event == ECheckBoxEvent::Selected)
        ShowTab(1);
}

void CBattlePage::OnDropStatShow(CCheckBox*, ECheckBoxEvent event)
{
    if (event == ECheckBoxEvent::Selected)
        ShowTab(2);
}

void CBattlePage::OnSceneChangeShow(CWidget*, ETouchPhase phase)
{
    // Reacts when the touch begins, not when it is released.
    if (phase == ETouchPhase::Began && m_pSceneChange)
        m_pSceneChange->SetVisible(true);
}

void CBattlePage::OnBattleGroup(CWidget*)
{
    IMainScreen* main = IMainScreen::Get();
    if (!main)
        return;
    main->SetBackground(GROUP_BATTLE_BACKGROUND);
    if (BattleGroupPage::Inst())
        main->ShowFullScreenPage(BattleGroupPage::Inst());
}

// Only asks for confirmation; the checks and the request are in OnFastBattleOK.
void CBattlePage::OnFastBattle(CWidget*)
{
    if (IMainScreen* main = IMainScreen::Get())
        main->ShowCommonBuy(
            [this](CWidget* w) { OnFastBattleOK(w); }, CDictionary::Inst().GetValueByKey("buy_fast_battle"));
}

// Checks diamonds and the day's limit before asking the server, and changes neither count itself.
// Having exactly FAST_BATTLE_DIAMONDS is enough.
void CBattlePage::OnFastBattleOK(CWidget*)
{
    PlayClickSound();
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    if (player->GetDiamond() < FAST_BATTLE_DIAMONDS) {
        Notice("general_info_lack_dimond");
        return;
    }
    // A VIP level the table has no row for grants no fast battle: the limit is
    // not known, so nothing is asked of the server.
    const SVip* vip = CFormula::Inst().GetVipkData(player->GetVIPLevel());
    // With a limit of 3, counts 0 to 2 pass and 3 is refused.
    if (!vip || player->GetFastBattleCount() >= vip->FastBattles) {
        Notice("not_enough_challenge_count");
        return;
    }
    player->Send(CC2S_FastBattle());
}

// Brings the page in line with the current main player, if there is one. The head frames stay
// hidden here until a battle gives them characters.
void CBattlePage::ReInit()
{
    for (CCharHeadFrame* frame : m_pHeadFrames) {
        if (frame && frame->GetNode())
            frame->GetNode()->SetVisible(false);
    }
    CPlayer* player = m_Watch.Follow();
    // The scene event tells only of later changes, so the present name is set by a direct call.
    if (player)
        OnWorldSceneChanged(player);
    if (m_pBattleRecord)
        m_pBattleRecord->ReInit();
    if (m_pBattleStat)
        m_pBattleStat->ReInit();
    if (m_pDropStat)
        m_pDropStat->ReInit();
    if (m_pSceneChange)
        m_pSceneChange->Refresh();
    // Comes after the record tab's own ReInit, so that a reset there cannot take the line away. A
    // time of 0 means no next battle has been announced.
    if (player && player->GetWorldScene() && s_nNextBattleTime != 0)
        AddWaitLine();
    ShowWaitingFx();
}

// With the flag down, effect calls and battle ends are ignored until the next OnBattleBegin.
void CBattlePage::Reset()
{
    m_bBattleBegin = false;
    // A result effect's hand-over must not outlive the session it belongs to.
    if (m_pStateLayer)
        m_pStateLayer->Unschedule(REMOVE_KEY);
}

void CBattlePage::AddWaitLine()
{
    if (!m_pBattleRecord)
        return;
    // The difference of unsigned times is made signed, so a time already past becomes negative and
    // counts as 0. With 3900 ms left the line says 3 seconds.
    const int64_t left = static_cast<int64_t>(s_nNextBattleTime - GetLocalTime());
    const int64_t seconds = (left > 0 ? left : 0) / 1000;
    CInfoFormatter fmt(CDictionary::Inst().GetValueByKey("waiting_for_battle_start"));
    fmt << seconds;
    m_pBattleRecord->AddBattleInfo(fmt.GetBuf().c_str());
}

void CBattlePage::ShowWaitingFx()
{
    if (!m_pStateLayer)
        return;
    // Cancelled first, since this also runs from ReInit while a result effect may still be waiting
    // to hand over.
    m_pStateLayer->Unschedule(REMOVE_KEY);
    m_pStateLayer->RemoveAllChildren();
    CFxManager::Inst()->PlayFx(FX_WAITING, m_pStateLayer, -1, nullptr);
}

void CBattlePage::SetNextBattleTime(uint64_t ms)
{
    // Kept even when no page exists; ReInit reads it later and writes the line then.
    s_nNextBattleTime = ms;
    CBattlePage* page = Inst();
    if (page && !page->m_bBattleBegin)
        page->AddWaitLine();
}

void CBattlePage::OnWorldSceneChanged(CPlayer* player)
{
    if (!m_pSceneName)
        return;
    CWorldScene* scene = player ? player->GetWorldScene() : nullptr;
    m_pSceneName->SetString(scene ? scene->GetName() : CDictionary::Inst().GetValueByKey("new_player_scene"));
}

// A player without a scene has the new-player battles ahead, so showing the page asks the server
// for them, again at each showing until a scene is set.
void CBattlePage::OnSetVisible(bool visible)
{
    if (!visible)
        return;
    CPlayer* player = CPlayer::GetMainPlayer();
    if (player && !player->GetWorldScene())
        player->Send(CC2S_StartNewPlayerBattle());
}

void CBattlePage::OnBattleBegin(CBattle* battle)
{
    if (m_pStateLayer) {
        // A result effect still on screen gives way to the battle, not to the waiting effect.
        m_pStateLayer->Unschedule(REMOVE_KEY);
        m_pStateLayer->RemoveAllChildren();
    }
    // Every frame is set, not just the filled slots, so no character of the previous battle
    // lingers; a null battle clears them all.
    for (int i = 0; i < HEAD_FRAMES; ++i) {
        if (m_pHeadFrames[i])
            m_pHeadFrames[i]->SetCharacter(
                battle ? battle->GetCharacter(static_cast<unsigned char>(i)) : nullptr);
    }
    // Set last, once the frames hold their characters, because the effect calls find their place
    // through them.
    m_bBattleBegin = true;
}

void CBattlePage::OnBattleEnd(bool won)
{
    if (!m_bBattleBegin || !m_pStateLayer)
        return;
    m_pStateLayer->Unschedule(REMOVE_KEY);
    m_pStateLayer->RemoveAllChildren();
    float seconds = 0.0f;
    CFxManager::Inst()->PlayFx(won ? FX_VICTORY : FX_DEFEAT, m_pStateLayer, &seconds, nullptr);
    // Without the effect (or with one of no length) the waiting effect follows on the next frame.
    m_pStateLayer->ScheduleOnce(REMOVE_KEY, seconds, [this] { ShowWaitingFx(); });
}

CCharHeadFrame* CBattlePage::GetHeadFrameByCharacter(CCharacter* character) const
{
    // Answered at once, because a frame without a character holds null and would otherwise match.
    if (!character)
        return nullptr;
    for (CCharHeadFrame* frame : m_pHeadFrames) {
        if (frame && frame->GetCharacter() == character)
            return frame;
    }
    return nullptr;
}

// Plays on the target's frame, while the attacker's side decides the direction: effects from the
// other camp are mirrored.
void CBattlePage::PlayFx(CCharacter* attacker, CCharacter* target, const char* file)
{
    if (!m_bBattleBegin)
        return;
    CCharHeadFrame* frame = GetHeadFrameByCharacter(target);
    if (!frame)
        return;
    CSceneNode* fx = CFxManager::Inst()->PlayFx(file, frame->GetNode(), nullptr, nullptr);
    if (fx && !IsPlayerSide(attacker))
        fx->SetScaleX(-1.0f);
}

void CBattlePage::PlayBoltFx(CCharacter* from, CCharacter* to, const char* file, unsigned int ms)
{
    if (!m_bBattleBegin)
        return;
    CCharHeadFrame* a = GetHeadFrameByCharacter(from);
    CCharHeadFrame* b = GetHeadFrameByCharacter(to);
    // A bolt needs both ends, so it is dropped when either character has no frame.
    if (!a || !b)
        return;
    CFxManager::Inst()->PlayBoltFx(file, a->GetNode(), b->GetNode(), ms, nullptr);
}

// Returns the effect's length in milliseconds, or 0 when nothing can be shown. The panel is hidden
// again by a timer of that same length.
unsigned int CBattlePage::PlayBigFx(CCharacter* caster, const char* file)
{
    if (!m_bBattleBegin || !m_pBigFxPanel)
        return 0;
    m_pBigFxPanel->SetVisible(true);
    float seconds = 0.0f;
    CSceneNode* fx = CFxManager::Inst()->PlayFx(file, m_pBigFxPanel, &seconds, nullptr);
    if (fx && !IsPlayerSide(caster))
        fx->SetScaleX(-1.0f);
    // A length of 1.5 s sets a timer of 1500 ms; 0.0005 s is cut to 0 and takes the branch that
    // hides the panel at once.
    const float ms = seconds * 1000;
    const int delay = static_cast<int>(ms);
    if (delay >= 1) {
        IGameHost::Get().Register(delay, &m_trgBigFxTimeout);
    } else {
        // The wheel takes no timer this short: the panel would stay up for good.
        m_trgBigFxTimeout.Unregister();
        m_pBigFxPanel->SetVisible(false);
    }
    return static_cast<unsigned int>(ms);
}

void CBattlePage::OnBigFxTimeout()
{
    SetShown(m_pBigFxPanel, false);
}

void CBattlePage::ShowMapPrompt()
{
    ShowGuidePointer(m_pMapPrompt, GetNode(), MAP_PROMPT, [this](CWidget* w) { OnShowMapPage(w); });
}

void CBattlePage::OnShowMapPage(CWidget*)
{
    // The pointer is kept after detaching, so its parent tells whether the prompt is on screen,
    // and a second call skips the removal.
    if (m_pMapPrompt && m_pMapPrompt->GetParent())
        m_pMapPrompt->RemoveFromParent(false);
    if (!m_pSceneChange)
        return;
    // Opened before the guide is loaded, so the map still appears when the guide layout cannot be
    // had.
    m_pSceneChange->SetVisible(true);
    CWidget* host = m_pSceneChange->GetNode();
    CWidget* clone = GetRes(GUIDE_LAYOUT, nullptr);
    if (!host || !clone)
        return;
    host->AddChild(clone);
    NewPlayerPrompt* prompt = new NewPlayerPrompt(nullptr, clone);
    // Filled for the map before it is shown, so it never appears with other content.
    prompt->Refresh(NewPlayerPrompt::KIND_MAP);
    prompt->SetVisible(true);
}
