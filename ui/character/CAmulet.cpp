/*
 * Runs a list of amulet cards on which levels are bought one after another with points. Card i
 * stands for level i + 1, so m_Cards[level] is the next one to buy and m_Cards[level - 1] the last
 * one bought; most of the index arithmetic rests on this. OnSetVisible reads the level and lets
 * InitButton switch off what it does not allow, while a repeating timer updates the points and the
 * prompts. ExchangeAmulet only sends the request; AddAmuletData moves the cards on by one level
 * and adds the bonus.
 */
#include "ui/character/CAmulet.h"

#include "uikit/BindWidget.h"
#include "uikit/CFxManager.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelNumber.h"
#include "battle/CPlayerCharacter.h"
#include "data/CFormula.h"
#include "data/SAmulet.h"
#include "engine/CListView.h"
#include "engine/CLogger.h"
#include "engine/CSoundPlayer.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"
#include "model/AmuletBonus.h"
#include "model/CPlayer.h"
#include "model/IGameHost.h"
#include "protocol/ExchangeMessages.h"
#include "ui/character/CAmuletPage.h"
#include "ui/character/CEquipmentPage.h"
#include "ui/home/CHomePage.h"

#include <string>

namespace {

const char* const LAYOUT = "hushenfuduihuan/hushengfuduihuan.csb";
const char* const CONTENT = "Image_10:Image_11:Image_1";
const char* const EXCHANGE_SOUND = "music/zhuangbei.wav";
const char* const DOT_FX = "liaotianxitong/Fx/xin.csb";
const char* const BOUGHT_FX = "hushenfuduihuan/fx/Node.csb";
constexpr float DOT_DX = 50.0f;
constexpr float DOT_DY = 35.0f;
constexpr int DOT_ONCE = 0;

// Without dim the button stops taking taps but keeps its look.
void Disable(CWidget* button, bool dim)
{
    if (!button)
        return;
    button->SetEnabled(false);
    if (dim)
        button->SetBright(false);
}

// The counterpart of Disable: a button that was switched off without dimming needs no brightening.
void Enable(CWidget* button, bool brighten)
{
    if (!button)
        return;
    button->SetEnabled(true);
    if (brighten)
        button->SetBright(true);
}

// A level's price; no row is no price to meet.
bool Affords(const SAmulet* row, uint32_t points)
{
    return row && points >= row->SmeltingRequired;
}

} // namespace

CAmulet::CAmulet(ILoadContext* ctx, CSceneNode* parent)
    : m_trgRefresh(this, &CAmulet::RefreshRonglianzhi)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}

void CAmulet::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* content = FindChild<CWidget>(root, CONTENT);
    m_pList = FindChild<CListView>(content, "ListView_1");
    m_pPoints = FindChild<CTextLabel>(content, "Image_14:Text_2");
    // The cards must be loaded before the loop below, which looks for the buttons inside them.
    OnAmulet();
    for (int i = 0; i < CARDS; ++i) {
        SCard& card = m_Cards[i];
        card.Exchange = BindButton(card.Card, "Image_9:Button_2", [this](CWidget* sender) { ExchangeAmulet(sender); });
        card.Panel = FindChild<CWidget>(card.Card, "Image_9:Panel_2");
        card.View = BindButton(card.Card, "Image_9:Button_3", [this](CWidget* sender) { ShowHufuShuxing(sender); });
        // The first card gets no second view button, so its View2 stays null; Enable and Disable
        // both accept that.
        if (i > 0)
            card.View2
                = BindButton(card.Card, "Image_9:Button_8", [this](CWidget* sender) { ShowHufuShuxing(sender); });
    }
    m_pAmuletPage = new CAmuletPage(m_pLoadContext, root);
    IGameHost::Get().Register(REFRESH_MS, &m_trgRefresh);
}

void CAmulet::OnAmulet()
{
    // All ten are loaded first, then added to the list in level order.
    for (int i = 0; i < CARDS; ++i) {
        const std::string path = "hushenfuduihuan/hufuduihuan" + std::to_string(i + 1) + ".csb";
        // A card that fails to load leaves a null in its place, so the later cards keep the index
        // that matches their level.
        m_Cards[i].Card = CUIFrame::GetRes(path.c_str(), nullptr);
        if (!m_Cards[i].Card)
            CLogger::Inst().Print("amulet: card %s not loaded", path.c_str());
    }
    for (SCard& card : m_Cards) {
        if (!card.Card)
            continue;
        if (m_pList) {
            m_pList->PushBackItem(card.Card);
        } else {
            // Without a list the cards have nowhere to go and nobody would free them.
            TRetained<CWidget> orphan(card.Card);
            card.Card = nullptr;
        }
    }
}

void CAmulet::OnSetVisible(bool visible)
{
    if (!visible)
        return;
    CPlayer* player = CPlayer::GetMainPlayer();
    // The level is read afresh at each showing; without a player it counts as 0.
    m_nLevel = player ? player->GetAmuletLevel() : 0;
    InitButton();
}

// Only switches buttons off; switching on is left to AddAmuletData and RefreshRonglianzhi. At
// level 3, cards 0 to 2 are bought and cards 4 and up are out of reach, so only card 3 keeps its
// exchange button. View stays on for cards 0 to 2, and View2 is switched off from card 4 on. At
// level 0 even the first card is dimmed, until the points meet its price.
void CAmulet::InitButton()
{
    const int level = m_nLevel;
    if (level == 0)
        Disable(m_Cards[0].Exchange, true);
    for (int i = 0; i < level && i < CARDS; ++i)
        Disable(m_Cards[i].Exchange, true);
    for (int i = level + 1; i < CARDS; ++i)
        Disable(m_Cards[i].Exchange, true);
    for (int i = level; i < CARDS; ++i)
        Disable(m_Cards[i].View, false);
    for (int i = level == 0 ? 1 : level + 1; i < CARDS; ++i)
        Disable(m_Cards[i].View2, false);
    for (int i = 0; i < CARDS; ++i) {
        CTextLabel* price = FindChild<CTextLabel>(m_Cards[i].Card, "Image_9:Image_7:Text_1");
        if (!price)
            continue;
        // Rows are numbered by level from 1, cards from 0.
        const SAmulet* row = CFormula::Inst().GetAmuletData(static_cast<uint16_t>(i + 1));
        if (row)
            SetLabelNumber(price, row->SmeltingRequired);
        else
            price->SetString("");
    }
}

void CAmulet::RefreshRonglianzhi()
{
    if (CPlayer* player = CPlayer::GetMainPlayer()) {
        const uint32_t points = player->GetRonglianzhi();
        SetLabelNumber(m_pPoints, points);
        const uint8_t level = player->GetAmuletLevel();
        // The first card is switched on here because no purchase comes before it; the later ones
        // are switched on by AddAmuletData when the level below is bought.
        if (level == 0 && Affords(CFormula::Inst().GetAmuletData(1), points))
            Enable(m_Cards[0].Exchange, true);
        // At MAX_LEVEL there is no next row, which also keeps m_Cards[level] below from being read
        // for a card past the last.
        const SAmulet* next = level < MAX_LEVEL ? CFormula::Inst().GetAmuletData(level + 1) : nullptr;
        if (next && player->GetLevel() >= next->LevelRequired && Affords(next, points)) {
            if (CHomePage* home = CHomePage::Inst()) {
                home->XinHufu();
                home->XinPrompt();
            }
            if (CEquipmentPage* page = CEquipmentPage::Inst())
                page->XinHufu();
            CWidget* button = m_Cards[level].Exchange;
            if (CSceneNode* dot = button ? CFxManager::Inst()->PlayFx(DOT_FX, button, DOT_ONCE, nullptr) : nullptr) {
                // Both sums are worked out before SetPosition runs, so the new x cannot disturb
                // the y even if this refers to the node's own position. From (0, 0) the dot goes
                // to (50, 35).
                const SPoint& at = dot->GetPosition();
                dot->SetPosition(at.x + DOT_DX, at.y + DOT_DY);
            }
        }
    }
    // The timer is registered again at the end of every run, with or without a player; an early
    // return above this line would stop the refresh for good.
    IGameHost::Get().Register(REFRESH_MS, &m_trgRefresh);
}

void CAmulet::ExchangeAmulet(CWidget*)
{
    // The sound answers the tap itself, so it is played even when no request follows.
    if (!IsSoundOff())
        CSoundPlayer::Inst().PlayEffect(EXCHANGE_SOUND, false, 1.0f, 0.0f, 1.0f);
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    m_nLevel = player->GetAmuletLevel();
    if (m_nLevel > MAX_LEVEL)
        return;
    CC2S_Hufuduihuan request;
    request.m_nPlayerLevel = player->GetLevel();
    request.m_nAmuletLevel = m_nLevel;
    request.m_nRonglianzhi = player->GetRonglianzhi();
    // Neither the cards nor the bonus change here; that happens in AddAmuletData.
    player->Send(request);
}

void CAmulet::ShowHufuShuxing(CWidget* sender)
{
    if (m_pAmuletPage)
        m_pAmuletPage->ShowAmuletPage(sender);
}

// Takes the level just bought, counted from 1. For level 3, card 3 gets its exchange and second
// view buttons, while card 2 plays the effect, opens its view button and dims its exchange button.
void CAmulet::AddAmuletData(uint16_t level)
{
    // Level 0 would make the index below -1, and a level above the last would run past the cards.
    if (level < 1 || level > MAX_LEVEL) {
        CLogger::Inst().Print("amulet: level %u is no card's", static_cast<unsigned>(level));
        return;
    }
    // The last level has no following card to open.
    if (level < MAX_LEVEL) {
        Enable(m_Cards[level].Exchange, true);
        // InitButton switched this button off without dimming it, so there is no brightness to
        // restore.
        Enable(m_Cards[level].View2, false);
    }
    SCard& bought = m_Cards[level - 1];
    if (bought.Panel) {
        float seconds = 0.0f;
        CFxManager::Inst()->PlayFx(BOUGHT_FX, bought.Panel, &seconds, nullptr);
    }
    CPlayer* player = CPlayer::GetMainPlayer();
    // Without a character there is nothing to put the bonus on, but the cards still move on.
    if (CPlayerCharacter* character = player ? player->GetCharacter() : nullptr)
        AddAmuletLevelBonus(*character, level);
    Enable(bought.View, false);
    Disable(bought.Exchange, true);
}

CWidget* CAmulet::GetCardPanel(int card) const
{
    return card >= 0 && card < CARDS ? m_Cards[card].Panel : nullptr;
}
