/*
 * Writes the run as lines of text, by comparing what the game shows now with what was last
 * written. Observe first settles the battles, then lets LookAgain compare change counts and
 * pointers, and goes through the reporters only when something moved or the forge or the store
 * dialog is open. The reporters keep their own last state, so a look without news prints nothing.
 * Chat channel lines and connection events come in through OnLine and OnConnectEvent instead.
 * These paths meet in Show, which writes the line out and keeps it for FindLine.
 */
#include "program/CTranscript.h"

#include "app/CMainPanel.h"
#include "app/CSelectCharPanel.h"
#include "program/CShownText.h"
#include "program/CWidgetPath.h"
#include "program/CWidgetTree.h"
#include "program/RowNames.h"
#include "uikit/CRichTextFormatter.h"
#include "uikit/CUIFrame.h"
#include "uikit/CRichTextLog.h"
#include "uikit/RichTextMarkup.h"
#include "battle/CWorldScene.h"
#include "engine/CButton.h"
#include "engine/CPageView.h"
#include "engine/CRichElement.h"
#include "engine/CRichText.h"
#include "engine/CSceneNode.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "engine/EveryFrame.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/EPlayerEvent.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/CHeavenRoadRanking.h"
#include "ui/battle/CHeavenRoadRankingItem.h"
#include "ui/battle/COfflineBattleInfo.h"
#include "ui/battle/ChatObject.h"
#include "ui/battle/HeavenRoad.h"
#include "ui/battle/InformationBox.h"
#include "ui/battle/NewPlayerPrompt.h"
#include "ui/character/CAdvancePage.h"
#include "ui/character/CDecomposePage.h"
#include "ui/character/CRonglianPage.h"
#include "ui/character/CRonglianPanel.h"
#include "ui/character/CStrengthenPage.h"
#include "ui/home/CAchievement.h"
#include "ui/home/CPray.h"
#include "ui/pets/CPetFoster.h"
#include "ui/social/CEmailHomePage.h"
#include "ui/social/CEmailItem.h"
#include "ui/social/COfflinePvPPanel.h"
#include "ui/social/COtherPlayerItem.h"
#include "ui/social/CRankingPanel.h"
#include "ui/social/CRankingPanelItem.h"
#include "ui/social/FriendsList.h"

#include <algorithm>
#include <cassert>
#include <tuple>

namespace {

// The bottom tabs' pages, in tab order.
const char* const TAB_NAMES[CMainPanel::TABS]
    = { "home", "skills", "battle", "equipment", "pets", "inventory" };

} // namespace

CTranscript::CTranscript(std::ostream& out)
    : m_Out(out)
    , m_trgBattleBegin(this, &CTranscript::OnBattleBegin)
{
}

QV_EVERY_FRAME void CTranscript::OnBattleBegin(CBattle* battle)
{
    // Both the trigger and Observe hand battles in, and Observe hands in the same one frame after
    // frame. Only a battle other than the last begun joins the queue; null means the player has
    // none.
    if (!battle || battle == m_pLastBegun.GetPtr())
        return;
    m_pLastBegun = battle;
    m_Battles.emplace_back(battle);
}

// Uses a parser of its own for the one call, so it needs no transcript object state.
std::string CTranscript::PlainText(const char* markup, const char* prefix)
{
    CRichTextParser parser;
    std::string text = prefix;
    AppendPlainText(parser, markup, text);
    return text;
}

void CTranscript::AppendPlainText(CRichTextParser& parser, const char* markup, std::string& text)
{
    // The text is added behind what the caller already put there. A line break turns into a space,
    // so that a message of several lines stays one line of the transcript.
    for (const SRichTextElement& e : parser.Parse(markup, SRichTextFormat(), [](uint32_t) { return false; })) {
        if (e.m_eKind == SRichTextElement::LINE_BREAK)
            text += ' ';
        else
            text += e.m_strText;
    }
}

QV_EVERY_FRAME void CTranscript::Observe()
{
    // The result message may end the battle and let it go within one frame, so each
    // battle is held here from its start until its winner has been written. A player
    // made this frame has not told the trigger of its first battle: that one is the
    // player's own battle now.
    if (CPlayer* player = CPlayer::GetMainPlayer()) {
        // Asked every frame: whenever the trigger is found unregistered, it is registered with the
        // main player of that moment, and not a second time while it still is.
        if (!m_trgBattleBegin.IsRegistered())
            player->Register(PLAYER_EVENT_BATTLE_BEGIN, &m_trgBattleBegin);
        OnBattleBegin(player->GetBattle());
    }
    // Stands before the early return because LookAgain does not compare battles: a winner alone
    // would not bring the reporters to run.
    ReportBattleEnd();
    // LookAgain comes first in the condition so that it runs every frame and its values stay
    // current. An open forge is looked at regardless, since its line also reads the cloak's level
    // and experience and the item's strengthen level, which LookAgain does not note.
    if (!LookAgain() && !m_Look.bForgeShown && !m_bStoreDialogShown)
        return;
    ReportScreen();
    ReportPage();
    ReportDialogs();
    ReportCombatPower();
    ReportFastBattles();
    ReportScene();
    ReportPrizes();
    ReportTitle();
    ReportFriends();
    ReportChat();
    ReportChatTargets();
    ReportForge();
    ReportSocialLists();
    ReportGuildLists();
    ReportPet();
    WatchPlayer();
    ReportProfession();
    ReportPetTraining();
    ReportStoreDialog();
    ReportPanels();
}

namespace {

// Keeps now in kept; whether it differed.
template <class T> bool Note(T& kept, T now)
{
    // Compared before it is overwritten. Both arguments must give the same T, which is why callers
    // cast a value or name the type: a CPlayer* would not match a kept const CPlayer*.
    const bool changed = !(kept == now);
    kept = now;
    return changed;
}

} // namespace

QV_EVERY_FRAME bool CTranscript::LookAgain()
{
    // Cheap values stand in for the texts: change counts, pointers, ids and tab numbers. A
    // reporter that starts to read something new needs a value here that moves with it, or its
    // line waits until something else changes.
    SLook& look = m_Look;
    // Every value is noted, also after one that differed: the next look compares with all of them.
    bool changed = Note(look.nTree, CSceneNode::GetTreeChanges());
    changed |= Note(look.nTexts, CTextLabel::GetTextChanges());
    changed |= Note(look.nFrames, CUIFrame::GetFrameChanges());
    changed |= Note(look.nProps, CPropIcon::GetPropChanges());
    changed |= Note(look.nTrainings, CPetFoster::GetOutcomeChanges());
    const CBattlePage* battle = CBattlePage::Inst();
    // A page that does not exist counts as 0 lines, so its coming and going shows here only once
    // it has been given some.
    changed |= Note(look.nChatLines, battle ? static_cast<unsigned long long>(battle->GetChatLinesGiven()) : 0ull);
    const COfflineBattleInfo* away = COfflineBattleInfo::Inst();
    changed |= Note(look.nAwaySummaries, away ? static_cast<unsigned long long>(away->GetShownCount()) : 0ull);
    CPlayer* player = CPlayer::GetMainPlayer();
    changed |= Note<const CPlayer*>(look.pPlayer, player);
    const CWorldScene* scene = player ? player->GetWorldScene() : nullptr;
    // No player and a player of power 0 look the same here; the player pointer noted above tells
    // them apart.
    changed |= Note(look.nCombatPower, player ? static_cast<unsigned long long>(player->GetZhanli()) : 0ull);
    changed |= Note(look.pScene, scene);
    // The id goes with the pointer because a new scene may be made at the address of one that is
    // gone.
    changed |= Note(look.nSceneId, scene ? scene->GetID() : static_cast<unsigned short>(0));
    changed |= Note<const CPropPet*>(look.pPet, player ? player->GetCurPet() : nullptr);
    // A count of 0 is a real answer, so -1 stands for no player.
    changed |= Note(look.nFastBattles, player ? static_cast<int>(player->GetFastBattleCount()) : -1);
    const CMainPanel* main = CMainPanel::Inst();
    changed |= Note<const CUIFrame*>(look.pPage, main ? main->GetCurPage() : nullptr);
    // The prompt can change its kind while the same node stays on the screen, and ReportDialogs
    // prints it again then.
    changed |= Note(look.nPromptKind,
        main && main->GetPrompt() ? static_cast<uint8_t>(main->GetPrompt()->GetKind()) : static_cast<uint8_t>(0));
    const CPray* pray = CPray::Inst();
    changed |= Note<const CPropIcon*>(look.pPrize, pray ? pray->GetPrizeIcon() : nullptr);
    changed |= Note<const CPropIcon*>(look.pPrizeTen, pray ? pray->GetPrizeTenIcon(0) : nullptr);
    const CRonglianPanel* forge = CRonglianPanel::Inst();
    changed |= Note<const CRonglianPage*>(look.pForgeAwaiting, forge ? CRonglianPage::GetAwaiting() : nullptr);
    changed |= Note(look.bForgeShown, forge && forge->IsVisible());
    const COfflinePvPPanel* arena = COfflinePvPPanel::Inst();
    changed |= Note(look.nArenaTab, arena ? static_cast<unsigned>(arena->GetCurrentTab()) : 0u);
    const CSelectCharPanel* create = CSelectCharPanel::Inst();
    const CPageView* pages = create && create->IsVisible() ? create->GetPageView() : nullptr;
    // Page 0 is kept as 1, and even an index of -1 would give 0, so neither is taken for the -1 of
    // a panel that is missing or hidden.
    changed |= Note(look.nProfession, pages ? static_cast<long>(pages->GetCurrentPageIndex()) + 1 : -1L);
    changed |= Note(look.bResultWatched, m_trgResult.IsRegistered());
    return changed;
}

QV_EVERY_FRAME void CTranscript::ReportBattleEnd()
{
    // A later start ends the battle before it, so they are decided in order; one it
    // replaced before its end ends without a winner and has no line.
    while (!m_Battles.empty()) {
        // The reference is good only until pop_front below, which gives up the hold on the battle.
        const CBattle& battle = *m_Battles.front();
        // The winner is asked first, so a decided battle is written even if it still runs. A
        // running, undecided one stops the loop and keeps its place. With a stopped battle without
        // winner in front of one won by camp 1, a single call drops the first and prints "battle
        // end: winner camp 1".
        if (battle.GetWinCamp() != CBattle::WINNER_UNDECIDED)
            Print("battle end: winner camp " + std::to_string(battle.GetWinCamp()));
        else if (battle.IsRunning())
            return;
        m_Battles.pop_front();
    }
}

void CTranscript::ReportScreen()
{
    const char* screen = CScreenNames::OnTop();
    if (screen == m_pScreen)
        return;
    // An empty name is remembered but not printed, so the same screen is announced again when it
    // comes back after it.
    m_pScreen = screen;
    if (*screen != '\0')
        Print(std::string("screen: ") + screen);
}

void CTranscript::ReportPage()
{
    const CMainPanel* main = CMainPanel::Inst();
    const CUIFrame* page = main ? main->GetCurPage() : nullptr;
    if (page == m_pPage)
        return;
    // Noted also when there is no page, so that a page left and opened again gets a new line.
    m_pPage = page;
    if (!page)
        return;
    // The tab is found by the page's address; the page of tab 2 prints "tab: 2 battle".
    for (unsigned tab = 0; tab < CMainPanel::TABS; ++tab) {
        if (main->GetPage(tab) == page) {
            Print("tab: " + std::to_string(tab) + " " + TAB_NAMES[tab]);
            return;
        }
    }
    // A page without a tab, by its path below the main screen.
    Print("page: " + CWidgetPath::From(main->GetNode(), page->GetNode()));
}

void CTranscript::ReportDialogs()
{
    // Which dialogs exist and show, the prompt's kind and the away panel's summaries: the
    // same while no node or screen changed and neither dialog was filled again.
    const CMainPanel* main = CMainPanel::Inst();
    const uint8_t promptKind = main && main->GetPrompt() ? main->GetPrompt()->GetKind() : 0;
    const COfflineBattleInfo* away = COfflineBattleInfo::Inst();
    const unsigned long long summaries = away ? away->GetShownCount() : 0;
    // Gathering the look is cheap, while the loop below asks for the root of every dialog in the
    // list; so the loop is left out while these four values stand still.
    const auto look
        = std::make_tuple(CSceneNode::GetTreeChanges(), CUIFrame::GetFrameChanges(), promptKind, summaries);
    if (look == m_DialogsLook)
        return;
    m_DialogsLook = look;
    for (SDialog& dialog : m_Dialogs) {
        const CSceneNode* root = CScreenNames::RootAt(dialog.Index);
        const bool shown = CScreenNames::IsShown(root);
        // The fill tells a dialog given new contents from one that merely stays open. Only the
        // prompt and the away panel have one; the others keep 0 and print once for each time they
        // appear.
        const unsigned long long fill = !shown ? 0
            : dialog.Refill == REFILL_PROMPT_KIND ? promptKind
            : dialog.Refill == REFILL_AWAY_SHOWN  ? summaries
                                                  : 0;
        // A prompt that goes from kind 1 to kind 2 while shown prints twice, since its fill
        // differs. The text is read from the tree only here, when a line is really due.
        if (shown && (!dialog.Shown || fill != dialog.Fill))
            Print(std::string("dialog ") + dialog.Name + ": " + CShownText::Below(root));
        // Stored after the comparison. A hidden dialog is kept as not shown, so its next
        // appearance prints even with the same fill.
        dialog.Shown = shown;
        dialog.Fill = fill;
    }
}

void CTranscript::ReportCombatPower()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    // The -1 for no player is kept but not printed. After it, the next player's power is printed
    // even when it equals the one written before.
    const long long power = player ? static_cast<long long>(player->GetZhanli()) : -1;
    if (power == m_nCombatPower)
        return;
    m_nCombatPower = power;
    if (player)
        Print("combat power: " + std::to_string(power));
}

void CTranscript::ReportFastBattles()
{
    const CPlayer* player = CPlayer::GetMainPlayer();
    const int count = player ? player->GetFastBattleCount() : -1;
    if (count == m_nFastBattles)
        return;
    // Kept also when the player is gone, so a following player with 0 fast battles still gets the
    // line "fast battles today: 0".
    m_nFastBattles = count;
    if (player)
        Print("fast battles today: " + std::to_string(count));
}

void CTranscript::ReportScene()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CWorldScene* scene = player ? player->GetWorldScene() : nullptr;
    // The same scene as at the last look has the same name: the scenes are made once
    // from their table, and one made again from it has its row's id.
    const std::pair<const CWorldScene*, unsigned short> look { scene, scene ? scene->GetID() : 0 };
    if (look == m_SceneLook)
        return;
    m_SceneLook = look;
    // Compared where it is: a copy each time would cost more than the look.
    const char* name = scene ? scene->GetName() : "";
    // Another scene with the same name prints nothing. Without a scene the name becomes empty, so
    // coming back to the same scene is told again.
    if (m_strScene == name)
        return;
    m_strScene = name;
    if (scene)
        Print("scene: " + m_strScene);
}

void CTranscript::ReportPrizes()
{
    const CPray* pray = CPray::Inst();
    if (!pray)
        return;
    // Held, so a later draw's icons cannot take the address of these.
    CPropIcon* one = pray->GetPrizeIcon();
    // The icon marks the draw, not the item in it: the same item drawn again in a new icon is
    // printed again. A missing icon leaves the last one held.
    if (one && one != m_pPrize.Get()) {
        m_pPrize = one;
        Print("prize: " + CWidgetTree::ItemName(one));
    }
    CPropIcon* first = pray->GetPrizeTenIcon(0);
    // The first icon stands for the whole draw of ten. The others have to be in place when it is
    // first seen, because the line is not printed a second time for the same first icon.
    if (first && first != m_pPrizeTen.Get()) {
        m_pPrizeTen = first;
        std::string names;
        for (int i = 0; i < CPray::TEN; ++i)
            if (CPropIcon* icon = pray->GetPrizeTenIcon(i))
                names += (names.empty() ? "" : ", ") + CWidgetTree::ItemName(icon);
        Print("prizes: " + names);
    }
}

CTranscript::SWidgetChanges CTranscript::WidgetChanges()
{
    // These counts belong to no single dialog. A change elsewhere makes a reporter build its text
    // again, and the text it kept then stops a repeated line.
    return { CSceneNode::GetTreeChanges(), CTextLabel::GetTextChanges(), CUIFrame::GetFrameChanges() };
}

void CTranscript::ReportTitle()
{
    const SWidgetChanges look = WidgetChanges();
    if (look == m_TitleLook)
        return;
    m_TitleLook = look;
    const CAchievement* titles = CAchievement::Inst();
    const CTextLabel* name = titles && titles->IsVisible() ? titles->GetTrack().GetNameLabel() : nullptr;
    // The last title is kept while the panel is hidden, so opening it again with the same title
    // prints nothing, unlike the lists below, which forget theirs.
    if (!name || name->GetString() == m_strTitle)
        return;
    m_strTitle = name->GetString();
    Print("achievement title: " + m_strTitle);
}

void CTranscript::ReportFriends()
{
    // The rows' names are their labels.
    const SWidgetChanges look = WidgetChanges();
    if (look == m_FriendsLook)
        return;
    m_FriendsLook = look;
    const FriendsList* friends = FriendsList::Inst();
    // Forgetting the names while the list is hidden makes it print again when it is opened, even
    // with the same friends.
    if (!friends || !friends->IsVisible()) {
        m_strFriends.clear();
        return;
    }
    std::string names;
    for (const COtherPlayerItem* row : friends->GetRows())
        if (row->IsVisible() && row->GetNameLabel())
            names += (names.empty() ? "" : ", ") + row->GetNameLabel()->GetString();
    PrintNames("friends: ", names, m_strFriends);
}

void CTranscript::PrintNames(const char* what, const std::string& names, std::string& last, const char* none)
{
    // The word for an empty list is put in before the comparison. A list that was hidden has an
    // empty last text, so opening it without rows still prints a line as long as that word is not
    // empty itself.
    const std::string shown = names.empty() ? none : names;
    if (shown == last)
        return;
    last = shown;
    Print(what + shown);
}

void CTranscript::ReportChat()
{
    const CBattlePage* page = CBattlePage::Inst();
    if (!page)
        return;
    // Nothing new while the page gave its views no line and no screen came or went.
    const std::pair<unsigned long long, unsigned long long> look { page->GetChatLinesGiven(),
        CUIFrame::GetFrameChanges() };
    if (look == m_ChatLook)
        return;
    m_ChatLook = look;
    // Each view has its own count of lines seen, so a message given to two views makes two chat
    // lines.
    for (int i = 0; i < CBattlePage::CHAT_VIEWS; ++i) {
        const CRichTextLog* log = page->GetChatLog(i);
        const size_t added = log->GetAddedCount();
        // The log may keep fewer lines than it was given. With 40 seen, 45 added and 50 kept, the
        // last 5 are printed, from index 45; with only 3 kept, fresh is 3 and the loop starts at
        // index 0. Lines the log has already dropped are not printed.
        const size_t fresh = std::min(added - m_nChatSeen[i], log->GetLines().size());
        m_nChatSeen[i] = added;
        for (size_t k = log->GetLines().size() - fresh; k < log->GetLines().size(); ++k) {
            const CRichText* rich = log->GetLines()[k]->GetRichText();
            std::string text;
            for (size_t e = 0; e < rich->GetElementCount(); ++e) {
                const CRichElement* element = rich->GetElement(e);
                // Names and links in a line can be buttons, which carry their text as a title. An
                // element without a node gives a null cast and falls back to its own text.
                const CButton* button = dynamic_cast<const CButton*>(element->GetNode());
                text += button ? button->GetTitleText() : element->GetText();
            }
            Print("chat: " + text);
        }
    }
}

void CTranscript::ReportChatTargets()
{
    // The rows set the names they keep and their labels together.
    const SWidgetChanges look = WidgetChanges();
    if (look == m_ChatTargetsLook)
        return;
    m_ChatTargetsLook = look;
    const InformationBox* box = InformationBox::Inst();
    if (!box || !box->IsVisible()) {
        m_strChatTargets.clear();
        return;
    }
    // The two lists share one line kind: the person rows while their view is visible, otherwise
    // the world rows. Changing between them prints when the names differ.
    const bool persons = box->GetPersonView() && box->GetPersonView()->IsVisible();
    std::string names;
    for (const ChatObject* row : persons ? box->GetPersonRows() : box->GetWorldRows())
        if (row->IsVisible())
            names += (names.empty() ? "" : ", ") + row->GetPartnerName();
    PrintNames("chat targets: ", names, m_strChatTargets);
}

void CTranscript::ReportForge()
{
    static const char* const PAGE_NAMES[CRonglianPanel::PAGES]
        = { "decompose", "strengthen", "append", "advance", "foster", "inherit" };
    const CRonglianPanel* forge = CRonglianPanel::Inst();
    // A page stops waiting when its result comes, whether or not the window is open. At
    // most one page waits; which of the window's pages it is changes only with it or
    // with a screen made or gone.
    const CRonglianPage* waiting = forge ? CRonglianPage::GetAwaiting() : nullptr;
    const std::pair<const CRonglianPage*, unsigned long long> awaitingLook { waiting,
        CUIFrame::GetFrameChanges() };
    // Starts from the kept mask, so that with an unchanged look the difference below is empty and
    // no answer is reported.
    uint8_t awaiting = m_nForgeAwaiting;
    if (awaitingLook != m_ForgeAwaitingLook) {
        m_ForgeAwaitingLook = awaitingLook;
        awaiting = 0;
        // One bit for each page, by its index. When none waits the loop ends at once and the mask
        // stays 0.
        for (uint8_t i = 0; waiting && i < CRonglianPanel::PAGES; ++i)
            if (forge->GetPage(i) == waiting)
                awaiting |= static_cast<uint8_t>(1u << i);
    }
    // Bits set before and clear now. If page 1 waited (mask 2) and nothing waits any more,
    // answered is 2 and the line begins "forge strengthen: answered"; if page 4 waits instead
    // (mask 16), page 1 is still reported.
    const unsigned answered = m_nForgeAwaiting & ~awaiting;
    for (uint8_t i = 0; answered != 0 && i < CRonglianPanel::PAGES; ++i) {
        if (answered & (1u << i)) {
            // The outcome, when the code that answered it came through the result event.
            const char* outcome = !m_bForgeResult ? "" : m_nForgeResult == 0 ? ", succeeded" : ", failed";
            Print(std::string("forge ") + PAGE_NAMES[i] + ": answered" + outcome);
            // The outcome is used up by the answer it came with; left set, it would be printed for
            // a later answer that brought none.
            m_bForgeResult = false;
        }
    }
    m_nForgeAwaiting = awaiting;
    if (!forge || !forge->IsVisible()) {
        m_strForge.clear();
        // The look has to go with the text. If it were kept, a forge opened again unchanged would
        // leave at the comparison below and print nothing.
        m_ForgeLook = SForgeLook();
        return;
    }
    // The line reads the pages' icons and labels, the tree, the current page and the
    // cloak: the same while none of them changed.
    const CPlayer* player = CPlayer::GetMainPlayer();
    // The cast is unchecked: it rests on the page at this index being a CStrengthenPage. The same
    // holds for the decompose and advance pages below.
    const auto* strengthen
        = static_cast<const CStrengthenPage*>(forge->GetPage(CRonglianPanel::PAGE_STRENGTHEN));
    const CPropIcon* mainIcon = strengthen ? strengthen->GetMainIcon() : nullptr;
    // The slot can be empty or hold something other than equipment; both give null and read as
    // "nothing".
    const auto* mainItem = dynamic_cast<const CPropEquipment*>(mainIcon ? mainIcon->GetProp() : nullptr);
    // The level is part of the look because strengthening can raise it while the icon keeps the
    // same item, and the cloak's values because they belong to the player and not to a widget.
    const SForgeLook look { WidgetChanges(), CPropIcon::GetPropChanges(), forge->GetCurrentPage(),
        mainItem ? mainItem->GetStrengthenLevel() : 0u, player ? player->GetCloakLevel() : 0u,
        player ? player->GetCloakExp() : 0u, player };
    if (look == m_ForgeLook)
        return;
    m_ForgeLook = look;
    std::string line;
    if (forge->GetCurrentPage() == CRonglianPanel::PAGE_DECOMPOSE) {
        const auto* page = static_cast<const CDecomposePage*>(forge->GetPage(CRonglianPanel::PAGE_DECOMPOSE));
        std::string names;
        // Empty slots are passed over, so the names close up and do not tell which slot an item
        // lies in.
        for (int i = 0; i < CDecomposePage::SLOTS; ++i)
            if (const CProp* item = page->GetSlotIcon(i) ? page->GetSlotIcon(i)->GetProp() : nullptr)
                names += (names.empty() ? "" : ", ") + item->GetPropName();
        line = "forge decompose: " + (names.empty() ? std::string("nothing") : names);
    } else if (forge->GetCurrentPage() == CRonglianPanel::PAGE_STRENGTHEN) {
        // An item at level 5 reads as its name followed by " +5". In the cloak view this line is
        // replaced as a whole, whatever lies in the main slot.
        line = "forge strengthen: "
            + (mainItem ? mainItem->GetPropName() + " +" + std::to_string(mainItem->GetStrengthenLevel())
                        : std::string("nothing"));
        // The cloak's page shows the character's cloak and its experience toward the next level.
        if (strengthen->IsCloakView() && player)
            line = "forge strengthen: cloak +" + std::to_string(player->GetCloakLevel()) + ", experience "
                + std::to_string(player->GetCloakExp());
    } else if (forge->GetCurrentPage() == CRonglianPanel::PAGE_ADVANCE) {
        // Its four pieces, then the piece the answer made of them.
        const auto* page = static_cast<const CAdvancePage*>(forge->GetPage(CRonglianPanel::PAGE_ADVANCE));
        std::string names;
        for (int i = 0; i < CAdvancePage::SLOTS; ++i)
            if (const CProp* piece = page->GetSlotIcon(i) ? page->GetSlotIcon(i)->GetProp() : nullptr)
                names += (names.empty() ? "" : ", ") + piece->GetPropName();
        const CProp* made = page->GetResultIcon() ? page->GetResultIcon()->GetProp() : nullptr;
        // Once there is a result, it alone is named and the pieces are left out, even if their
        // icons are still there.
        line = "forge advance: "
            + (made ? "made " + made->GetPropName() : names.empty() ? std::string("nothing") : names);
    }
    // The append, foster and inherit pages leave the line empty and print nothing. They do not
    // clear the kept text either: going from an empty decompose page to append and back prints
    // "forge decompose: nothing" once.
    if (line.empty() || line == m_strForge)
        return;
    m_strForge = line;
    Print(line);
}

void CTranscript::ReportSocialLists()
{
    // The mails' titles and the board's, the arena's and the sky tower's names are their
    // rows' labels, shown or not: the same while no label text, node or screen changed
    // and the arena kept its tab.
    const COfflinePvPPanel* arena = COfflinePvPPanel::Inst();
    // The tab is compared as well, because it decides which of the two arena lists is printed.
    const std::pair<SWidgetChanges, unsigned> look { WidgetChanges(), arena ? arena->GetCurrentTab() : 0u };
    if (look == m_RankListsLook)
        return;
    m_RankListsLook = look;
    const CEmailHomePage* mail = CEmailHomePage::Inst();
    const bool mailShown = mail && mail->IsVisible();
    // The rows are read only when the panel is shown, which also keeps a missing panel from being
    // used; PrintShown ignores the empty names it gets otherwise.
    PrintShown(mailShown, "mails: ",
        mailShown
            ? RowNames(mail->GetRows(), [](const CEmailItem* row) { return row->GetEmail().m_strTitle; })
            : std::string(),
        m_strMails);

    const auto player = [](const CRankingPanelItem* row) { return row->GetPlayerName(); };
    const CRankingPanel* board = CRankingPanel::Inst();
    const bool boardShown = board && CScreenNames::IsShown(board->GetNode());
    PrintShown(boardShown, "rank board: ", boardShown ? RowNames(board->GetRows(), player) : std::string(),
        m_strRankBoard);

    const bool arenaShown = arena && CScreenNames::IsShown(arena->GetNode());
    // A hidden arena also gives tab 0, so both calls below test arenaShown too.
    const unsigned tab = arenaShown ? arena->GetCurrentTab() : 0;
    // While the other tab is open this list counts as hidden and its text is cleared, so coming
    // back to the opponents prints them again.
    PrintShown(arenaShown && tab == 0,
        "arena opponents: ", arenaShown ? RowNames(arena->GetOpponentRows(), player) : std::string(),
        m_strOpponents);
    PrintShown(arenaShown && tab == 1,
        "arena ranking: ", arenaShown ? RowNames(arena->GetRankRows(), player) : std::string(),
        m_strArenaRanks);

    // The sky tower's ranking: each row's name and floor, as it shows them.
    const CHeavenRoadRanking* tower = HeavenRoad::Inst() ? HeavenRoad::Inst()->GetRanking() : nullptr;
    const bool towerShown = tower && CScreenNames::IsShown(tower->GetNode());
    // A missing label leaves its part empty instead of dropping the row. Labels "A" and "12" give
    // "A floor 12".
    const auto floor = [](const CHeavenRoadRankingItem* row) {
        const CTextLabel* name = row->GetNameLabel();
        const CTextLabel* reached = row->GetFloorLabel();
        return (name ? name->GetString() : std::string()) + " floor " + (reached ? reached->GetString() : std::string());
    };
    PrintShown(towerShown, "tower ranking: ", towerShown ? RowNames(tower->GetRows(), floor) : std::string(),
        m_strTowerRanks);
}

void CTranscript::PrintShown(
    bool shown, const char* what, const std::string& names, std::string& last, const char* none)
{
    // Clearing the text of a hidden list is what makes it print when it is next shown, changed or
    // not.
    if (shown)
        PrintNames(what, names, last, none);
    else
        last.clear();
}

void CTranscript::OnLine(EChannel channel, const char* markup)
{
    // Every channel but the notice one is written as battle text. The line and the parser are
    // members, so their memory can serve the next message. The line goes straight to Show: both
    // beginnings are in LineKinds, so Print's check has nothing to add.
    m_strLine = channel == CHANNEL_NOTICE ? "notice: " : "battle: ";
    AppendPlainText(m_Parser, markup, m_strLine);
    Show(m_strLine);
}

void CTranscript::OnConnectEvent(
    CGameClient::EConnectEvent event, const std::string& where, const std::string& reason)
{
    // The reason is printed only for a failed connect and a login timeout; the other events do not
    // use it.
    switch (event) {
    case CGameClient::CONNECT_STARTED:
        Print("connecting to " + where);
        break;
    case CGameClient::CONNECT_DONE:
        Print("connected to " + where + ", waiting for the login answer");
        break;
    case CGameClient::CONNECT_FAILED:
        Print("connect to " + where + " failed: " + reason);
        break;
    case CGameClient::CONNECTION_LOST:
        Print("connection to " + where + " lost");
        break;
    case CGameClient::LOGIN_TIMED_OUT:
        Print("connection to " + where + " closed: " + reason);
        break;
    }
}

const std::vector<std::string>& CTranscript::LineKinds()
{
    // Print asserts that a line begins with one of these, so a new kind of line has to be added
    // here first. Only the beginning is compared: "forge " covers the lines of all forge pages,
    // while "prize: " does not cover "prizes: ".
    static const std::vector<std::string> kinds = { "screen: ", "tab: ", "page: ", "dialog ", "notice: ",
        "battle: ", "battle end: ", "fast battles today: ", "combat power: ", "scene: ", "pet summoned: ",
        "pet recalled: ", "prize: ", "prizes: ", "achievement title: ", "friends: ", "chat: ", "chat targets: ",
        "mails: ", "rank board: ", "arena opponents: ", "arena ranking: ", "tower ranking: ", "guilds: ",
        "guild members: ", "guild ranks: ", "forge ", "profession: ", "pet training: ", "skill slots: ",
        "pet skill slots, ", "store dialog: ", "connecting to ", "connected to ", "connect to ", "connection to ",
        "warning: ", "> ", "  ", "error: ", "end" };
    return kinds;
}

void CTranscript::Print(std::string line)
{
    // Gone in builds with NDEBUG, so nothing the program needs may happen inside it.
    assert(std::any_of(LineKinds().begin(), LineKinds().end(),
        [&line](const std::string& kind) { return line.compare(0, kind.size(), kind) == 0; }));
    Show(line);
}

void CTranscript::Show(std::string& line)
{
    // A line feed inside a name or message would otherwise start a second line that looks like one
    // of the transcript's own. The cast matters: where char is signed, the bytes of UTF-8 text are
    // negative, and would count as below 0x20 and be blanked.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    // Out at once: a reader waiting on it sees it, and a crash loses none.
    m_Out << line << std::endl;
    // Line number n lies at index n % KEPT_LINES, counted from 0. The list grows until it is full;
    // from then on each new line takes the place of the oldest. FindLine relies on this placing.
    if (m_Lines.size() < KEPT_LINES)
        m_Lines.push_back(line);
    else
        m_Lines[m_nPrinted % KEPT_LINES].assign(line);
    // Raised only after the line is stored, as the old value is that line's number.
    ++m_nPrinted;
}

bool CTranscript::FindLine(size_t& from, const std::string& text) const
{
    const size_t first = m_nPrinted - m_Lines.size();
    // A from older than the kept lines moves up to the oldest one; what was overwritten cannot be
    // found any more.
    for (size_t n = std::max(from, first); n < m_nPrinted; ++n) {
        if (m_Lines[n % KEPT_LINES].find(text) != std::string::npos) {
            // Set behind the match, so that the next search with the same from finds a later line
            // and not this one again.
            from = n + 1;
            return true;
        }
    }
    // After a miss the next search sees only lines printed from now on. That also holds for a
    // different text, so a caller who wants the old lines searched again has to keep its earlier
    // from.
    from = m_nPrinted;
    return false;
}
