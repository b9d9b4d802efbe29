/*
 * Builds and runs the in-game root screen. OnCreated loads the tab pages, the background layers,
 * the other screens, the dialogs and the guide in one pass, and only then does OnBuilt publish the
 * screen through IMainScreen. After that a tab click goes through OnClick to SetPage, which moves
 * the tab effect, the visible page and the background together, while the two music flags decide
 * whether a track has to change. Experience events and BindExp both end in RefreshExp. Page,
 * background and tab share one index, so the tables below must stay in the same order.
 */
#include "app/CMainPanel.h"

#include "app/CGame.h"
#include "app/COptionPage.h"
#include "app/MainScreens.h"
#include "uikit/BindWidget.h"
#include "uikit/CFxManager.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "data/SLevelData.h"
#include "engine/CLayoutLoader.h"
#include "engine/CLoadingBar.h"
#include "engine/CSoundPlayer.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/RecordFirstVisit.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/NewPlayerPrompt.h"
#include "ui/character/CEquipmentPage.h"
#include "ui/character/CInventoryPage.h"
#include "ui/home/CHomePage.h"
#include "ui/pets/CPetPage.h"
#include "ui/pets/CSkillPage.h"

#include <memory>
#include <string>

namespace {

const char* const MAIN_MUSIC = "music/main.mp3";
const char* const BATTLE_MUSIC = "music/zhandou.mp3";
const char* const TAB_FX = "fx/dikuang/dikuang.csb";
const char* const BUY_TEXT = "Panel_1:Image_2:Image_3:Image_6:Text_1";

// Indexed by background number. SetPage passes the tab number, so the first six entries belong to
// tabs 0 to 5; entries 6 and 7 are reached through SetBackground. A layout named twice is loaded
// twice, giving each slot its own node.
const char* const BACKGROUND_LAYOUTS[CMainPanel::BACKGROUNDS] = {
    "changjing1.csb",
    "juesejineng/changjing.csb",
    "changjing3.csb",
    "changjing1.csb",
    "chongwuxitong/chongwubeijing.csb",
    "changjing1.csb",
    "changjing2.csb",
    "VIPchengjiujunxian/tuceng.csb",
};

// Wraps a constructor in a plain function, so that screens of different types fit in one table of
// Builder pointers. T must derive from CUIFrame and take these two arguments.
template <typename T> CUIFrame* Build(ILoadContext* ctx, CSceneNode* parent)
{
    return new T(ctx, parent);
}

using Builder = CUIFrame* (*)(ILoadContext*, CSceneNode*);

// The bottom tabs' pages, in tab order.
const Builder TAB_PAGES[CMainPanel::TABS] = {
    &Build<CHomePage>,
    &Build<CSkillPage>,
    &Build<CBattlePage>,
    &Build<CEquipmentPage>,
    &Build<CPetPage>,
    &Build<CInventoryPage>,
};

// Every other screen, in the list's order.
#define QV_BUILD_SCREEN(T, name, kind, what) &Build<T>,
#define QV_BUILD_UNNAMED(T) &Build<T>,
const Builder SCREENS[] = { QV_MAIN_SCREENS(QV_BUILD_SCREEN, QV_BUILD_UNNAMED) };
#undef QV_BUILD_UNNAMED
#undef QV_BUILD_SCREEN

// A plain frame of a layout under parent, hidden; its root node.
CSceneNode* BuildHidden(ILoadContext* ctx, const char* layout, CSceneNode* parent)
{
    // Ours until a root holds it, so it is freed without one: a layout that does not
    // load, or a load abandoned during the read.
    auto frame = std::make_unique<CUIFrame>();
    frame->CreateFromRes(ctx, layout, parent, false);
    CSceneNode* root = frame->GetNode();
    if (!root)
        return nullptr;
    // From here the frame belongs to its root node; keeping it in the unique_ptr would destroy it
    // at the return while the node stays in the tree.
    frame.release();
    root->SetVisible(false);
    return root;
}

} // namespace

// m_Watch keeps the address of m_trgExp. The header declares the trigger first, so it is
// constructed before the watch and destroyed after it; keep that order.
CMainPanel::CMainPanel(ILoadContext* ctx, CSceneNode* parent)
    : m_trgExp(this, &CMainPanel::RefreshExp)
    , m_Watch({ { PLAYER_EVENT_EXP, &m_trgExp } })
    , m_trgBlackTimeout(this, &CMainPanel::OnBlackBackTimeout)
{
    CreateFromRes(ctx, "MainScene.csb", parent, false);
}

CMainPanel::~CMainPanel()
{
    IMainScreen::Uninstall(this);
}

// The interface is installed after the base step, so callers going through IMainScreen get a
// screen whose pages, dialogs and prompt already exist.
void CMainPanel::OnBuilt()
{
    TScreenFrame::OnBuilt();
    IMainScreen::Install(this);
}

// Finds the button by tag, which counts from 0 like the page index, whereas the layout names count
// from 1. Gives null without a tab bar, for an unknown tag or for a child that is not a widget, so
// callers check the result.
CWidget* CMainPanel::GetTabButton(unsigned tab) const
{
    return m_pTabs ? dynamic_cast<CWidget*>(m_pTabs->GetChildByTag(static_cast<int>(tab))) : nullptr;
}

void CMainPanel::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    CSoundPlayer& sound = CSoundPlayer::Inst();
    sound.PreloadBackgroundMusic(MAIN_MUSIC);
    sound.PreloadBackgroundMusic(BATTLE_MUSIC);
    sound.PreloadEffect("music/AllButton.wav");
    m_bMainMusic = false;
    m_bBattleMusic = false;

    m_pTabs = FindChild<CWidget>(root, "Image_2");
    // Names run from Button_1 to Button_6, but the handler identifies the tab by the widget's tag,
    // not by this counter.
    for (int i = 1; i <= static_cast<int>(TABS); ++i)
        BindButton(
            m_pTabs, ("Button_" + std::to_string(i)).c_str(), [this](CWidget* tab) { OnClick(tab); },
            EClickSound::Play);
    m_pExpBar = FindChild<CLoadingBar>(m_pTabs, "LoadingBar_2");
    m_pExpText = FindChild<CTextLabel>(m_pExpBar, "Text_1");

    // Pushed in tab order, because GetPage and SetPage use the tab number as an index into this
    // vector. Without a tab bar the pages hang directly under the root.
    for (Builder build : TAB_PAGES)
        m_vecPages.push_back(build(m_pLoadContext, m_pTabs ? static_cast<CSceneNode*>(m_pTabs) : root));
    // The first page is set up by hand: SetPage also switches backgrounds, and those are not
    // loaded until further down.
    m_vecPages[0]->SetVisible(true);
    for (unsigned i = 1; i < TABS; ++i)
        m_vecPages[i]->SetVisible(false);
    m_pCurPage = m_vecPages[0];
    if (CWidget* first = GetTabButton(0))
        PlayTabFx(first);

    // Behind the main screen, in the layer that holds it.
    CSceneNode* layer = root->GetParent();
    for (const char* layout : BACKGROUND_LAYOUTS) {
        CSceneNode* background = layer ? CLayoutLoader::Load(layout, nullptr) : nullptr;
        if (background)
            layer->AddChild(background, -1);
        // A failed load is stored as null too, so later layers keep their numbers. If the third
        // layout is missing, slot 2 is null and tab 2 simply has no background, while tab 3 still
        // finds its own.
        m_vecBackgrounds.push_back(background);
    }
    for (unsigned i = 0; i < m_vecBackgrounds.size(); ++i)
        SetShown(m_vecBackgrounds[i], i == 0);
    m_nBackground = 0;

    // The returned frames are not kept here; each builder is handed the root as its parent.
    for (Builder build : SCREENS)
        build(m_pLoadContext, root);

    // Two of the buttons dismiss the dialog and the third confirms. They are bound once, and what
    // a confirmation does is supplied later by ShowCommonBuy.
    m_pBuyDialog = BuildHidden(m_pLoadContext, "Layer7.csb", root);
    BindButton(
        m_pBuyDialog, "Panel_1:Image_2:Button_1", [this](CWidget* w) { OnHideCommonBuyDialog(w); },
        EClickSound::Play);
    BindButton(
        m_pBuyDialog, "Panel_1:Image_2:Image_3:Button_4", [this](CWidget* w) { OnHideCommonBuyDialog(w); },
        EClickSound::Play);
    BindButton(
        m_pBuyDialog, "Panel_1:Image_2:Image_3:Button_4_0", [this](CWidget* w) { OnCommonBuyDialogOK(w); },
        EClickSound::Play);

    // The click is bound to the overlay's first child, the same node GetBlackPanel hands out as
    // the host for content.
    m_pBlackPanel = BuildHidden(m_pLoadContext, "black.csb", root);
    if (m_pBlackPanel)
        BindButton(dynamic_cast<CWidget*>(m_pBlackPanel->GetFirstChild()),
            [this](CWidget* w) { OnClickBlackBack(w); });

    BindExp();
    if (CBattlePage::Inst())
        CBattlePage::Inst()->ReInit();

    if (CWidget* clone = GetRes("xinshouyindao/xinshouyidaozhuye.csb", m_pLoadContext)) {
        root->AddChild(clone);
        // The prompt must be stored before ShowFirstPrompt runs, since that returns at once while
        // m_pPrompt is null. Hiding the clone first leaves it to ShowFirstPrompt whether the
        // welcome step appears.
        m_pPrompt = new NewPlayerPrompt(m_pLoadContext, clone);
        clone->SetVisible(false);
        ShowFirstPrompt("FirstGame", NewPlayerPrompt::KIND_WELCOME);
    }

    // Stopped even when the sound is off, so that music started before this screen does not play
    // on.
    sound.StopBackgroundMusic();
    if (!IsSoundOff())
        PlayMainMusic();
}

void CMainPanel::BindExp()
{
    // The session may have ended while the screen was built.
    if (m_Watch.Follow())
        RefreshExp();
}

// Exactly one of the two flags is set after either Play method; OnClick reads them to avoid
// restarting a track that is already running.
void CMainPanel::PlayMainMusic()
{
    CSoundPlayer::Inst().PlayBackgroundMusic(MAIN_MUSIC, true);
    m_bMainMusic = true;
    m_bBattleMusic = false;
}

void CMainPanel::PlayBattleMusic()
{
    CSoundPlayer::Inst().PlayBackgroundMusic(BATTLE_MUSIC, true);
    m_bBattleMusic = true;
    m_bMainMusic = false;
}

// Returns the existing screen to its first page for the next session, without rebuilding anything.
// The root is left hidden, and BindExp comes after that so the bar is filled from the new player's
// values.
void CMainPanel::ReInit()
{
    CSoundPlayer::Inst().StopBackgroundMusic();
    if (!IsSoundOff())
        PlayMainMusic();
    SetPage(0);
    GetNode()->SetVisible(false);
    BindExp();
    if (CHomePage* home = dynamic_cast<CHomePage*>(GetPage(0)))
        home->ReInit();
    if (CEquipmentPage* equipment = dynamic_cast<CEquipmentPage*>(GetPage(3)))
        equipment->ReInit();
    if (CInventoryPage* inventory = CInventoryPage::Inst())
        inventory->ResetBatchSell();
    if (CBattlePage::Inst())
        CBattlePage::Inst()->ReInit();
}

// Tag 0 marks the effect on the button. SetPage looks for that tag and does not add a second
// effect to a button that already has one.
void CMainPanel::PlayTabFx(CWidget* button)
{
    CFxManager::Inst()->PlayFx(TAB_FX, button, -1, nullptr);
    if (CSceneNode* fx = button->GetFirstChild())
        fx->SetTag(0);
}

// Switching from tab 0 to tab 4 hides background 0, clears the children of the other five buttons,
// puts the effect on button 4, shows page 4 and then background 4. An index out of range or the
// page already on show changes nothing.
void CMainPanel::SetPage(unsigned tab)
{
    if (tab >= m_vecPages.size() || m_vecPages[tab] == m_pCurPage)
        return;
    if (CSceneNode* current = GetBackgroundLayer(m_nBackground))
        current->SetVisible(false);
    for (unsigned i = 0; i < TABS; ++i) {
        CWidget* button = GetTabButton(i);
        if (!button)
            continue;
        if (i == tab) {
            if (!button->GetChildByTag(0))
                PlayTabFx(button);
        } else {
            // This removes every child of an unselected button, not just the effect, so nothing
            // lasting may be attached to a tab button.
            button->RemoveAllChildren();
        }
    }
    ShowFullScreenPage(m_vecPages[tab]);
    if (CSceneNode* next = GetBackgroundLayer(tab))
        next->SetVisible(true);
    m_nBackground = tab;
}

// Changes the layer without touching the page or the tab effect. The choice lasts until the next
// actual page switch, when SetPage puts the tab's own background back.
void CMainPanel::SetBackground(unsigned background)
{
    if (background >= BACKGROUNDS || background == m_nBackground)
        return;
    if (CSceneNode* current = GetBackgroundLayer(m_nBackground))
        current->SetVisible(false);
    if (CSceneNode* next = GetBackgroundLayer(background))
        next->SetVisible(true);
    m_nBackground = background;
}

// The frame need not be one of the tab pages. Since m_pCurPage then differs from all of them, a
// click on the tab the user came from brings its page back. Null hides the current page and leaves
// none on show.
void CMainPanel::ShowFullScreenPage(CUIFrame* frame)
{
    if (frame == m_pCurPage)
        return;
    if (m_pCurPage)
        m_pCurPage->SetVisible(false);
    m_pCurPage = frame;
    if (frame)
        frame->SetVisible(true);
}

CSceneNode* CMainPanel::GetBlackPanel() const
{
    return m_pBlackPanel ? m_pBlackPanel->GetFirstChild() : nullptr;
}

void CMainPanel::ShowBlackPanel(unsigned ms)
{
    if (!m_pBlackPanel)
        return;
    m_pBlackPanel->SetVisible(true);
    if (ms != 0)
        CGame::Inst()->Register(static_cast<int>(ms), &m_trgBlackTimeout);
}

// Closes the overlay as the timer would, then cancels the timer. Otherwise an overlay shown for
// 3000 ms and clicked after 1000 would leave a timer that closes the next one 2000 ms later.
void CMainPanel::OnClickBlackBack(CWidget*)
{
    OnBlackBackTimeout();
    if (m_trgBlackTimeout.IsRegistered())
        m_trgBlackTimeout.Unregister();
}

void CMainPanel::OnBlackBackTimeout()
{
    if (!m_pBlackPanel)
        return;
    m_pBlackPanel->SetVisible(false);
    // The content is taken out rather than hidden, so the next caller of GetBlackPanel starts with
    // an empty host.
    if (CSceneNode* host = GetBlackPanel())
        host->RemoveAllChildren();
}

// The callback replaces the previous one even when the dialog failed to load. A null text clears
// the label, so the last offer's wording does not remain.
void CMainPanel::ShowCommonBuy(BuyCallback callback, const char* text)
{
    m_fnBuyOk = std::move(callback);
    if (!m_pBuyDialog)
        return;
    SetLabelText(m_pBuyDialog, BUY_TEXT, text ? text : "");
    m_pBuyDialog->SetVisible(true);
}

// Dismissing leaves m_fnBuyOk in place, as confirming does. Whatever it captures lives until the
// next ShowCommonBuy or the end of this panel.
void CMainPanel::OnHideCommonBuyDialog(CWidget*)
{
    SetShown(m_pBuyDialog, false);
}

void CMainPanel::OnCommonBuyDialogOK(CWidget* sender)
{
    SetShown(m_pBuyDialog, false);
    // A copy: a confirm that opens the next buy dialog replaces the kept callable
    // while it runs, and that new dialog must stay open.
    BuyCallback confirm = m_fnBuyOk;
    // Calling an empty std::function would throw, so a dialog opened without a callback just
    // closes.
    if (confirm)
        confirm(sender);
}

// Experience in the level table is a running total, so the bar shows the part between two
// thresholds. With 1000 for this level, 3000 for the next and 1500 owned, gained is 500, span is
// 2000, the bar stands at 25 percent and the text reads 1500/3000. At the last level there is no
// next entry: the bar is full and the text is the total alone.
void CMainPanel::RefreshExp()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    const uint32_t exp = player->GetExp();
    const uint16_t level = player->GetLevel();
    const SLevelData* cur = CFormula::Inst().GetLevelDataByLevel(level);
    const SLevelData* next = CFormula::Inst().GetLevelDataByLevel(static_cast<uint16_t>(level + 1));
    float percent = 100.0f;
    std::string text;
    if (next) {
        const uint32_t base = cur ? cur->Experience : 0;
        const uint32_t gained = exp - base;
        const uint32_t span = next->Experience - base;
        // Times 100 in float: in 32 bits it would wrap for large differences.
        percent = span != 0 ? static_cast<float>(gained) * 100.0f / static_cast<float>(span) : 100.0f;
        if (!(percent >= 0.0f))
            percent = 0.0f;
        if (percent > 100.0f)
            percent = 100.0f;
        text = std::to_string(exp) + "/" + std::to_string(next->Experience);
    } else {
        text = std::to_string(exp);
    }
    if (m_pExpBar)
        m_pExpBar->SetPercent(percent);
    SetLabelText(m_pExpText, text);
}

void CMainPanel::OnClick(CWidget* tab)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    // Under the reconnect dialog there is no player: the tabs do nothing.
    if (!player || !tab)
        return;
    const int number = tab->GetTag();
    if (number < 0 || number >= static_cast<int>(TABS))
        return;
    // The pet tab opens only with at least one pet. Refusing before SetPage leaves page, effect,
    // background and music as they were.
    if (number == 4) {
        CInventory* pets = player->GetInventory(PLAYER_INVENTORY_PET);
        if (!pets || pets->GetUseSize() == 0) {
            CGame::Inst()->Log(CHANNEL_NOTICE) << CDictionary::Inst().GetValueByKey("no_pet") << '\n';
            return;
        }
    }
    SetPage(static_cast<unsigned>(number));
    // Tab 2 has the battle track and the others share the main one. Going from tab 0 to 1 lets the
    // music run on, and going from 1 to 2 changes it.
    if (!IsSoundOff()) {
        if (!m_bMainMusic && number != 2)
            PlayMainMusic();
        if (number == 2 && !m_bBattleMusic)
            PlayBattleMusic();
    }
    // Reached even when the clicked tab was already open; the flag checked in ShowFirstPrompt
    // keeps the step from repeating.
    switch (number) {
    case 1:
        ShowFirstPrompt("FirstSkill", 2);
        break;
    case 3:
        ShowFirstPrompt("FirstEquipment", 4);
        break;
    case 4:
        ShowFirstPrompt("FirstPet", 6);
        break;
    case 5:
        ShowFirstPrompt("FirstBackpack", 3);
        break;
    default:
        break;
    }
}

// An unknown flag name is rejected before its value is read. If the prompt is missing, the method
// returns without recording the visit, so the step stays due.
void CMainPanel::ShowFirstPrompt(const char* flag, uint8_t kind)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player || !m_pPrompt || PlayerOnceProperty::IndexOf(flag) < 0
        || player->GetPlayerOnceProperty().GetPropertyValue(flag))
        return;
    m_pPrompt->Refresh(kind);
    m_pPrompt->SetVisible(true);
    RecordFirstVisit(*player, flag);
}

void CMainPanel::ShowBattlePrompt()
{
    // The member holds its own reference, so the old prompt is still valid here even if something
    // else took it out of the tree. The assignment below lets go of it.
    if (m_pBattlePrompt)
        m_pBattlePrompt->RemoveFromParent();
    m_pBattlePrompt = TRetained<CSceneNode>(CLayoutLoader::Load("xinshouyindao/zhandouyindao.csb", nullptr));
    if (!m_pBattlePrompt)
        return;
    m_pBattlePrompt->SetVisible(true);
    GetNode()->AddChild(m_pBattlePrompt.Get());
    if (CSceneNode* host = FindChild<CSceneNode>(m_pBattlePrompt.Get(), "Panel_1:Button_9_0:Panel_2")) {
        CFxManager::Inst()->PlayFx("xinshouyindao/donghua.csb", host, -1, nullptr);
        if (CSceneNode* fx = host->GetFirstChild())
            fx->SetPosition(62.0f, 38.0f);
    }
    BindButton(m_pBattlePrompt.Get(), "Panel_1:Button_9_0", [this](CWidget* w) { OnShowBattlePage(w); });
}

void CMainPanel::ShowOptionPage()
{
    if (COptionPage* options = COptionPage::Inst())
        options->OnShowOptionPage();
}

void CMainPanel::OnShowBattlePage(CWidget*)
{
    if (m_pBattlePrompt) {
        // Held until this handler is done: the button being clicked lives in it.
        TRetained<CSceneNode> prompt = m_pBattlePrompt;
        m_pBattlePrompt.Reset();
        prompt->RemoveFromParent();
    }
    SetPage(2);
    if (!IsSoundOff())
        PlayBattleMusic();
    // Shown without a first-visit flag, so unlike the steps in ShowFirstPrompt it appears each
    // time this handler runs.
    if (m_pPrompt) {
        m_pPrompt->Refresh(NewPlayerPrompt::KIND_BATTLE);
        m_pPrompt->SetVisible(true);
    }
}
