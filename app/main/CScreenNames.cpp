/*
 * Links a fixed set of names to the root nodes of the screens and tells which screen is in front,
 * whether a named one is up and which one holds a given node. One table, indexed by EScreen,
 * serves all of this. OnTop decides by a fixed order of checks, not by the order of drawing, and
 * IsUp relies on it except for the two dialogs.
 */
#include "app/main/CScreenNames.h"

#include "app/CLoading.h"
#include "app/CLoginPanel.h"
#include "app/CLogoFrame.h"
#include "app/CMainPanel.h"
#include "app/COptionPage.h"
#include "app/CReLoginPanel.h"
#include "app/CSelectCharPanel.h"
#include "engine/CWidget.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/NewPlayerPrompt.h"
#include "ui/character/CEquipmentInfoPanel.h"

namespace {

CSceneNode* RootOf(const CUIFrame* frame)
{
    return frame ? frame->GetNode() : nullptr;
}

bool Shown(const CUIFrame* frame)
{
    return frame && frame->IsVisible();
}

// The table's order.
enum EScreen
{
    // OnTop picks table rows by these values, so an entry added or moved here needs the same
    // change in SCREENS. SCREEN_COUNT stays last because it sizes the table.
    SPLASH,
    LOADING,
    LOGIN,
    RECONNECT,
    CREATE,
    MAIN,
    BATTLE,
    EQUIPMENT,
    SETTINGS,
    PROMPT,
    BUY,
    SCREEN_COUNT,
};

struct SScreen
{
    const char* Name;
    // Called at each use, so no node is kept after its screen is gone; null while the screen has
    // no instance.
    CSceneNode* (*Root)();
};

const SScreen SCREENS[SCREEN_COUNT] = {
    { "splash", [] { return RootOf(CLogoFrame::Inst()); } },
    { "loading", [] { return RootOf(CLoading::Inst()); } },
    { "login", [] { return RootOf(CLoginPanel::Inst()); } },
    { "reconnect", [] { return RootOf(CReLoginPanel::Inst()); } },
    { "create", [] { return RootOf(CSelectCharPanel::Inst()); } },
    { "main", [] { return RootOf(CMainPanel::Inst()); } },
    { "battle", [] { return RootOf(CBattlePage::Inst()); } },
    { "equipment", [] { return RootOf(CEquipmentInfoPanel::Inst()); } },
    { "settings", [] { return RootOf(COptionPage::Inst()); } },
    { "prompt", [] { return CMainPanel::Inst() ? RootOf(CMainPanel::Inst()->GetPrompt()) : nullptr; } },
    { "buy", [] { return CMainPanel::Inst() ? CMainPanel::Inst()->GetBuyDialog() : nullptr; } },
};
constexpr int COUNT = SCREEN_COUNT;

} // namespace

std::string CScreenNames::List()
{
    std::string list;
    for (const SScreen& screen : SCREENS)
        list += (list.empty() ? "" : ", ") + std::string(screen.Name);
    return list;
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

CSceneNode* CScreenNames::Root(const std::string& name)
{
    // An unknown name becomes index -1 and then null, the same answer as for a screen without an
    // instance; IsKnown tells the two apart.
    return RootAt(IndexOf(name));
}

const char* CScreenNames::OnTop()
{
    // Names from the table, so a caller may compare them as pointers.
    if (Shown(CReLoginPanel::Inst()))
        return SCREENS[RECONNECT].Name;
    if (Shown(CLoading::Inst()))
        return SCREENS[LOADING].Name;
    // The logo frame counts by existing at all, whether visible or not.
    if (CLogoFrame::Inst())
        return SCREENS[SPLASH].Name;
    if (Shown(COptionPage::Inst()))
        return SCREENS[SETTINGS].Name;
    if (Shown(CMainPanel::Inst())) {
        if (Shown(CEquipmentInfoPanel::Inst()))
            return SCREENS[EQUIPMENT].Name;
        const CUIFrame* page = CMainPanel::Inst()->GetCurPage();
        // Without the null test, no current page would equal a battle page that has no instance,
        // and "battle" would be reported.
        return page && page == CBattlePage::Inst() ? SCREENS[BATTLE].Name : SCREENS[MAIN].Name;
    }
    if (Shown(CSelectCharPanel::Inst()))
        return SCREENS[CREATE].Name;
    if (Shown(CLoginPanel::Inst()))
        return SCREENS[LOGIN].Name;
    return "";
}

bool CScreenNames::IsUp(const std::string& name)
{
    // OnTop does not report these two, so they are judged by their own nodes.
    if (name == "prompt" || name == "buy")
        return IsShown(Root(name));
    return name == OnTop();
}

bool CScreenNames::IsShown(const CSceneNode* node)
{
    if (!node)
        return false;
    // One hidden ancestor is enough to hide the node, whatever its own flag says.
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
            // An absent screen gives null here, which cannot match since node is not null inside
            // the loop.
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
