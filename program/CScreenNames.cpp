#include "program/CScreenNames.h"

#include "app/CLoading.h"
#include "app/CLoginPanel.h"
#include "app/CLogoFrame.h"
#include "app/CMainPanel.h"
#include "app/MainScreens.h"
#include "app/CReLoginPanel.h"
#include "app/CSelectCharPanel.h"
#include "engine/CWidget.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/CSceneChange.h"
#include "ui/battle/NewPlayerPrompt.h"
#include "ui/character/CAmuletPage.h"
#include "ui/character/CEquipmentPage.h"
#include "ui/character/CInventoryBatchSell.h"
#include "ui/character/CInventoryPage.h"
#include "ui/home/CHomePage.h"
#include "ui/pets/CSkillPage.h"
#include "ui/social/CEmailDetailPage.h"
#include "ui/social/COfflinePvPHistoryPanel.h"
#include "ui/social/CConsortiaStore.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The main screen's tab of the pet page, which has no instance of its own.
constexpr unsigned PET_TAB = 4;

CSceneNode* RootOf(const CUIFrame* frame)
{
    return frame ? frame->GetNode() : nullptr;
}

bool Shown(const CUIFrame* frame)
{
    return frame && frame->IsVisible();
}

// The screens the main screen's list does not hold, in the table's order: the screens
// before the main screen, its tab pages and the parts and pages that lie on a screen.
enum EScreen
{
    SPLASH,
    LOADING,
    LOGIN,
    RECONNECT,
    CREATE,
    MAIN,
    BATTLE,
    STAGE,
    INVENTORY,
    BATCH_SALE,
    HOME,
    PROMPT,
    BUY,
    CHAT,
    PET,
    SKILLS,
    CHARACTER,
    AMULET_VIEW,
    MAIL_READ,
    ARENA_HISTORY,
    GUILD_SHOP,
    // The named screens of the main screen's list follow, in its order.
    LISTED,
};

// The places of the list's named screens in the table.
#define QV_LISTED_PLACE(T, name, kind, what) LISTED_##T,
#define QV_UNLISTED(T)
enum EListed
{
    LISTED_FIRST = LISTED - 1,
    QV_MAIN_SCREENS(QV_LISTED_PLACE, QV_UNLISTED) SCREEN_COUNT
};
#undef QV_LISTED_PLACE

struct SScreen
{
    const char* Name;
    // What it is, in words, for the program's help.
    const char* What;
    CSceneNode* (*Root)();
};

#define QV_LISTED_SCREEN(T, name, kind, what) { name, what, [] { return RootOf(T::Inst()); } },
const SScreen SCREENS[SCREEN_COUNT] = {
    { "splash", "the splash", [] { return RootOf(CLogoFrame::Inst()); } },
    { "loading", "the loading overlay", [] { return RootOf(CLoading::Inst()); } },
    { "login", "the login panel", [] { return RootOf(CLoginPanel::Inst()); } },
    { "reconnect", "the reconnect dialog", [] { return RootOf(CReLoginPanel::Inst()); } },
    { "create", "character creation", [] { return RootOf(CSelectCharPanel::Inst()); } },
    { "main", "the main screen", [] { return RootOf(CMainPanel::Inst()); } },
    { "battle", "the main screen's battle tab", [] { return RootOf(CBattlePage::Inst()); } },
    { "stage", "the battle page's stage selection", [] { return RootOf(CSceneChange::Inst()); } },
    { "inventory", "the inventory page", [] { return RootOf(CInventoryPage::Inst()); } },
    { "batch-sale", "the inventory page's batch sale dialog",
        [] { return CInventoryPage::Inst() ? RootOf(CInventoryPage::Inst()->GetBatchSell()) : nullptr; } },
    { "home", "the main screen's home tab (up while shown, whatever lies over it)",
        [] { return RootOf(CHomePage::Inst()); } },
    { "prompt", "the new-player guide's dialog (up while shown)",
        [] { return CMainPanel::Inst() ? RootOf(CMainPanel::Inst()->GetPrompt()) : nullptr; } },
    { "buy", "the shared buy dialog (up while shown)",
        [] { return CMainPanel::Inst() ? CMainPanel::Inst()->GetBuyDialog() : nullptr; } },
    { "chat", "the battle page's opened chat bar",
        []() -> CSceneNode* { return CBattlePage::Inst() ? CBattlePage::Inst()->GetChatPage() : nullptr; } },
    { "pet", "the main screen's pets tab",
        [] { return CMainPanel::Inst() ? RootOf(CMainPanel::Inst()->GetPage(PET_TAB)) : nullptr; } },
    { "skills", "the skills tab", [] { return RootOf(CSkillPage::Inst()); } },
    { "character", "the main screen's equipment tab", [] { return RootOf(CEquipmentPage::Inst()); } },
    { "amulet-view", "the amulet exchange's level view", [] { return RootOf(CAmuletPage::Inst()); } },
    { "mail-read", "a mail opened from the mailbox", [] { return RootOf(CEmailDetailPage::Inst()); } },
    { "arena-history", "the arena's battle history",
        [] { return COfflinePvPPanel::Inst() ? RootOf(COfflinePvPPanel::Inst()->GetHistory()) : nullptr; } },
    { "guild-shop", "the guild shop over the guild home", [] { return RootOf(CConsortiaStore::Inst()); } },
    QV_MAIN_SCREENS(QV_LISTED_SCREEN, QV_UNLISTED)
};
#undef QV_LISTED_SCREEN

// The list's pop-ups and pages, in its order, each with its place in the table.
struct SListed
{
    const CUIFrame* (*Frame)();
    int Screen;
};

#define QV_LISTED_FRAME(T) { [] { return static_cast<const CUIFrame*>(T::Inst()); }, LISTED_##T },
#define QV_POPUP_POPUP(T) QV_LISTED_FRAME(T)
#define QV_POPUP_PAGE(T)
#define QV_POPUP_PART(T)
#define QV_PAGE_POPUP(T)
#define QV_PAGE_PAGE(T) QV_LISTED_FRAME(T)
#define QV_PAGE_PART(T)
#define QV_LISTED_POPUP(T, name, kind, what) QV_POPUP_##kind(T)
#define QV_LISTED_PAGE(T, name, kind, what) QV_PAGE_##kind(T)
const SListed POPUPS[] = { QV_MAIN_SCREENS(QV_LISTED_POPUP, QV_UNLISTED) };
const SListed PAGES[] = { QV_MAIN_SCREENS(QV_LISTED_PAGE, QV_UNLISTED) };
#undef QV_LISTED_PAGE
#undef QV_LISTED_POPUP
#undef QV_PAGE_PART
#undef QV_PAGE_PAGE
#undef QV_PAGE_POPUP
#undef QV_POPUP_PART
#undef QV_POPUP_PAGE
#undef QV_POPUP_POPUP
#undef QV_LISTED_FRAME

// Whether each of the list's named screens is a part of the main screen.
#define QV_IS_PART_POPUP false
#define QV_IS_PART_PAGE false
#define QV_IS_PART_PART true
#define QV_LISTED_IS_PART(T, name, kind, what) QV_IS_PART_##kind,
const bool LISTED_PART[] = { QV_MAIN_SCREENS(QV_LISTED_IS_PART, QV_UNLISTED) };
#undef QV_LISTED_IS_PART
#undef QV_IS_PART_PART
#undef QV_IS_PART_PAGE
#undef QV_IS_PART_POPUP
#undef QV_UNLISTED

constexpr int COUNT = SCREEN_COUNT;

} // namespace

std::string CScreenNames::List()
{
    std::string list;
    for (const SScreen& screen : SCREENS)
        list += (list.empty() ? "" : ", ") + std::string(screen.Name);
    return list;
}

std::string CScreenNames::Help()
{
    std::string help = "screens (SCREEN in the actions):";
    for (const SScreen& screen : SCREENS) {
        std::string name = screen.Name;
        name.resize(std::max<size_t>(name.size() + 1, 18), ' ');
        help += std::string("\n  ") + name + screen.What;
    }
    return help;
}

int CScreenNames::IndexOf(const std::string& name)
{
    for (int i = 0; i < COUNT; ++i)
        if (name == SCREENS[i].Name)
            return i;
    return -1;
}

bool CScreenNames::IsKnown(const std::string& name)
{
    return IndexOf(name) >= 0;
}

CSceneNode* CScreenNames::RootAt(int index)
{
    return index >= 0 && index < COUNT ? SCREENS[index].Root() : nullptr;
}

int CScreenNames::Count()
{
    return COUNT;
}

const char* CScreenNames::NameAt(int index)
{
    return index >= 0 && index < COUNT ? SCREENS[index].Name : nullptr;
}

CSceneNode* CScreenNames::Root(const std::string& name)
{
    return RootAt(IndexOf(name));
}

namespace {

// Names from the table, so a caller may compare them as pointers.
const char* FindOnTop()
{
    if (Shown(CReLoginPanel::Inst()))
        return SCREENS[RECONNECT].Name;
    if (Shown(CLoading::Inst()))
        return SCREENS[LOADING].Name;
    if (CLogoFrame::Inst())
        return SCREENS[SPLASH].Name;
    if (Shown(CMainPanel::Inst())) {
        // The pop-ups over the main screen, the last built (drawn on top) first; a mail
        // opened lies over the mailbox.
        for (auto popup = std::rbegin(POPUPS); popup != std::rend(POPUPS); ++popup) {
            if (popup->Frame() == CEmailHomePage::Inst() && Shown(CEmailDetailPage::Inst()))
                return SCREENS[MAIL_READ].Name;
            if (Shown(popup->Frame()))
                return SCREENS[popup->Screen].Name;
        }
        // The full-screen pages; the home tab and the others are the main screen.
        const std::pair<const CUIFrame*, EScreen> tabs[] = {
            { CBattlePage::Inst(), BATTLE },
            { CInventoryPage::Inst(), INVENTORY },
            { CMainPanel::Inst()->GetPage(PET_TAB), PET },
            { CSkillPage::Inst(), SKILLS },
            { CEquipmentPage::Inst(), CHARACTER },
        };
        const CUIFrame* current = CMainPanel::Inst()->GetCurPage();
        // The inventory page's own dialog over it.
        if (current && current == CInventoryPage::Inst() && Shown(CInventoryPage::Inst()->GetBatchSell()))
            return SCREENS[BATCH_SALE].Name;
        // The stage selection lies on the battle page.
        if (current && current == CBattlePage::Inst() && Shown(CSceneChange::Inst()))
            return SCREENS[STAGE].Name;
        // So does the opened chat bar.
        if (current && current == CBattlePage::Inst() && CScreenNames::IsShown(CBattlePage::Inst()->GetChatPage()))
            return SCREENS[CHAT].Name;
        // The amulet view lies on the amulet screen.
        if (current && current == CAmulet::Inst() && Shown(CAmuletPage::Inst()))
            return SCREENS[AMULET_VIEW].Name;
        // The arena's history lies on the arena page.
        if (current && current == COfflinePvPPanel::Inst() && Shown(COfflinePvPPanel::Inst()->GetHistory()))
            return SCREENS[ARENA_HISTORY].Name;
        // The guild shop lies on the guild home.
        if (current && current == CConsortiaPage::Inst() && Shown(CConsortiaStore::Inst()))
            return SCREENS[GUILD_SHOP].Name;
        for (const auto& tab : tabs)
            if (current && current == tab.first)
                return SCREENS[tab.second].Name;
        for (const SListed& page : PAGES)
            if (current && current == page.Frame())
                return SCREENS[page.Screen].Name;
        return SCREENS[MAIN].Name;
    }
    if (Shown(COptionPage::Inst()))
        return SCREENS[LISTED_COptionPage].Name;
    if (Shown(CSelectCharPanel::Inst()))
        return SCREENS[CREATE].Name;
    if (Shown(CLoginPanel::Inst()))
        return SCREENS[LOGIN].Name;
    return "";
}

} // namespace

const char* CScreenNames::OnTop()
{
    // The look reads which screens exist, which nodes are shown and the main screen's
    // page, and finds the same screen while none of them changed: the frames mostly
    // change none.
    struct SLook
    {
        unsigned long long nTree;
        unsigned long long nFrames;
        const CUIFrame* pPage;
    };
    static SLook s_Last { ~0ull, ~0ull, nullptr };
    static const char* s_pOnTop = "";
    const CMainPanel* main = CMainPanel::Inst();
    const SLook now { CSceneNode::GetTreeChanges(), CUIFrame::GetFrameChanges(), main ? main->GetCurPage() : nullptr };
    if (now.nTree != s_Last.nTree || now.nFrames != s_Last.nFrames || now.pPage != s_Last.pPage) {
        s_Last = now;
        s_pOnTop = FindOnTop();
    }
    return s_pOnTop;
}

bool CScreenNames::IsUp(const std::string& name)
{
    // Parts of the main screen: shown, whatever is over them.
    const int index = IndexOf(name);
    if (index == HOME || index == PROMPT || index == BUY || (index >= LISTED && LISTED_PART[index - LISTED]))
        return IsShown(RootAt(index));
    return name == OnTop();
}

bool CScreenNames::IsShown(const CSceneNode* node)
{
    if (!node)
        return false;
    for (; node; node = node->GetParent())
        if (!node->IsVisible())
            return false;
    return true;
}

std::string CScreenNames::Holder(const CSceneNode* node, CSceneNode*& root)
{
    // The nearest holder wins: a dialog over the main screen before the main screen.
    for (; node; node = node->GetParent()) {
        for (const SScreen& screen : SCREENS) {
            CSceneNode* candidate = screen.Root();
            if (candidate == node) {
                root = candidate;
                return screen.Name;
            }
        }
    }
    root = nullptr;
    return std::string();
}
