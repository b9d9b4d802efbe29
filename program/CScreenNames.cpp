#include "program/CScreenNames.h"

#include "app/CLoading.h"
#include "app/CLoginPanel.h"
#include "app/CLogoFrame.h"
#include "app/CMainPanel.h"
#include "app/COptionPage.h"
#include "app/CReLoginPanel.h"
#include "app/CSelectCharPanel.h"
#include "engine/CWidget.h"
#include "ui/battle/BattleGroupPage.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/CDailyBattlePanel.h"
#include "ui/battle/COfflineBattleInfo.h"
#include "ui/battle/CSceneChange.h"
#include "ui/battle/HeavenRoad.h"
#include "ui/battle/InformationBox.h"
#include "ui/battle/NewPlayerPrompt.h"
#include "ui/character/ArtifactDevourPanel.h"
#include "ui/character/CAmulet.h"
#include "ui/character/CAmuletPage.h"
#include "ui/character/ArtifactFusePanel.h"
#include "ui/character/AttributeChangePanel.h"
#include "ui/character/CEquipmentChangePanel.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/character/CEquipmentPage.h"
#include "ui/character/CInventoryBatchSell.h"
#include "ui/character/CInventoryPage.h"
#include "ui/character/CPropInfoDialog.h"
#include "ui/character/CPropSelectPanel.h"
#include "ui/character/CRonglianPanel.h"
#include "ui/character/InlayPanel.h"
#include "ui/character/EquipmentContrastPanel.h"
#include "ui/character/ResearchCancelPage.h"
#include "ui/character/ResearchInstitutePage.h"
#include "ui/home/CAchievement.h"
#include "ui/home/CHomePage.h"
#include "ui/home/CPray.h"
#include "ui/pets/CPetAdvanceBookPanel.h"
#include "ui/pets/CPetSkillView.h"
#include "ui/pets/CSkillPage.h"
#include "ui/pets/CSkillSelectPanel.h"
#include "ui/social/CEmailDetailPage.h"
#include "ui/social/COfflinePvPHistoryPanel.h"
#include "ui/social/CEmailHomePage.h"
#include "ui/social/COfflinePvPPanel.h"
#include "ui/social/CRankingPanel.h"
#include "ui/social/CConsortiaList.h"
#include "ui/social/CConsortiaPage.h"
#include "ui/social/CConsortiaStore.h"
#include "ui/social/FriendsList.h"
#include "ui/social/OtherPlayerInfoPanel.h"
#include "ui/social/QueryPanel.h"
#include "ui/store/ActivityPage.h"
#include "ui/store/CStorePage.h"
#include "ui/store/FullServiceChargePage.h"
#include "ui/store/LimitedPurchasePage.h"
#include "ui/store/LoginWelfarePage.h"
#include "ui/store/NewPlayerWelfarePage.h"
#include "ui/store/OpenServiceActivityPage.h"
#include "ui/store/PackageContentsPage.h"
#include "ui/store/RechargePage.h"
#include "ui/store/RechargeWelfarePage.h"
#include "ui/store/RichList.h"
#include "ui/store/UpgradeWelfarePage.h"
#include "ui/store/VIPWelfarePage.h"
#include "ui/store/WelfarePage.h"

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

// The table's order.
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
    DAILY,
    EQUIPMENT,
    INVENTORY,
    BATCH_SALE,
    INLAY,
    ITEM_PICKER,
    DEVOUR,
    REROLL,
    FUSE,
    COMPARE,
    PICKER,
    SETTINGS,
    HOME,
    PRAY,
    ACHIEVEMENT,
    ACTIVITY,
    WELFARE,
    WELFARE_NEW,
    WELFARE_LOGIN,
    WELFARE_RECHARGE,
    WELFARE_LEVEL,
    WELFARE_VIP,
    OPEN_SERVER,
    SERVER_RECHARGE,
    SALE,
    GIFTBOX,
    RANKING,
    FRIENDS,
    SEARCH,
    DETAILS,
    PROMPT,
    BUY,
    STORE,
    RECHARGE,
    CHAT,
    CHAT_TARGET,
    FORGE,
    PET,
    PET_SKILL,
    SKILLS,
    SKILL_SELECT,
    CHARACTER,
    AMULET,
    AMULET_VIEW,
    RESEARCH,
    RESEARCH_CANCEL,
    MAIL,
    MAIL_READ,
    RANK_BOARD,
    ARENA,
    ARENA_HISTORY,
    GUILD_LIST,
    GUILD,
    GUILD_SHOP,
    ITEM_DIALOG,
    PET_BOOKS,
    BATTLE_GROUPS,
    TOWER,
    AWAY,
    SCREEN_COUNT,
};

struct SScreen
{
    const char* Name;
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
    { "stage", [] { return RootOf(CSceneChange::Inst()); } },
    { "daily", [] { return RootOf(CDailyBattlePanel::Inst()); } },
    { "equipment", [] { return RootOf(CEquipmentInfoPanel::Inst()); } },
    { "inventory", [] { return RootOf(CInventoryPage::Inst()); } },
    { "batch-sale", [] { return CInventoryPage::Inst() ? RootOf(CInventoryPage::Inst()->GetBatchSell()) : nullptr; } },
    { "inlay", [] { return RootOf(InlayPanel::Inst()); } },
    { "item-picker", [] { return RootOf(CPropSelectPanel::Inst()); } },
    { "devour", [] { return RootOf(ArtifactDevourPanel::Inst()); } },
    { "reroll", [] { return RootOf(AttributeChangePanel::Inst()); } },
    { "fuse", [] { return RootOf(ArtifactFusePanel::Inst()); } },
    { "compare", [] { return RootOf(EquipmentContrastPanel::Inst()); } },
    { "picker", [] { return RootOf(CEquipmentChangePanel::Inst()); } },
    { "settings", [] { return RootOf(COptionPage::Inst()); } },
    { "home", [] { return RootOf(CHomePage::Inst()); } },
    { "pray", [] { return RootOf(CPray::Inst()); } },
    { "achievement", [] { return RootOf(CAchievement::Inst()); } },
    { "activity", [] { return RootOf(ActivityPage::Inst()); } },
    { "welfare", [] { return RootOf(WelfarePage::Inst()); } },
    { "welfare-new", [] { return RootOf(NewPlayerWelfarePage::Inst()); } },
    { "welfare-login", [] { return RootOf(LoginWelfarePage::Inst()); } },
    { "welfare-recharge", [] { return RootOf(RechargeWelfarePage::Inst()); } },
    { "welfare-level", [] { return RootOf(UpgradeWelfarePage::Inst()); } },
    { "welfare-vip", [] { return RootOf(VIPWelfarePage::Inst()); } },
    { "open-server", [] { return RootOf(OpenServiceActivityPage::Inst()); } },
    { "server-recharge", [] { return RootOf(FullServiceChargePage::Inst()); } },
    { "sale", [] { return RootOf(LimitedPurchasePage::Inst()); } },
    { "giftbox", [] { return RootOf(PackageContentsPage::Inst()); } },
    { "ranking", [] { return RootOf(RichList::Inst()); } },
    { "friends", [] { return RootOf(FriendsList::Inst()); } },
    { "search", [] { return RootOf(QueryPanel::Inst()); } },
    { "details", [] { return RootOf(OtherPlayerInfoPanel::Inst()); } },
    { "prompt", [] { return CMainPanel::Inst() ? RootOf(CMainPanel::Inst()->GetPrompt()) : nullptr; } },
    { "buy", [] { return CMainPanel::Inst() ? CMainPanel::Inst()->GetBuyDialog() : nullptr; } },
    { "store", [] { return RootOf(CStorePage::Inst()); } },
    { "recharge", [] { return RootOf(RechargePage::Inst()); } },
    { "chat", []() -> CSceneNode* { return CBattlePage::Inst() ? CBattlePage::Inst()->GetChatPage() : nullptr; } },
    { "chat-target", [] { return RootOf(InformationBox::Inst()); } },
    { "forge", [] { return RootOf(CRonglianPanel::Inst()); } },
    { "pet", [] { return CMainPanel::Inst() ? RootOf(CMainPanel::Inst()->GetPage(PET_TAB)) : nullptr; } },
    { "pet-skill", [] { return RootOf(CPetSkillView::Inst()); } },
    { "skills", [] { return RootOf(CSkillPage::Inst()); } },
    { "skill-select", [] { return RootOf(CSkillSelectPanel::Inst()); } },
    { "character", [] { return RootOf(CEquipmentPage::Inst()); } },
    { "amulet", [] { return RootOf(CAmulet::Inst()); } },
    { "amulet-view", [] { return RootOf(CAmuletPage::Inst()); } },
    { "research", [] { return RootOf(ResearchInstitutePage::Inst()); } },
    { "research-cancel", [] { return RootOf(ResearchCancelPage::Inst()); } },
    { "mail", [] { return RootOf(CEmailHomePage::Inst()); } },
    { "mail-read", [] { return RootOf(CEmailDetailPage::Inst()); } },
    { "rank-board", [] { return RootOf(CRankingPanel::Inst()); } },
    { "arena", [] { return RootOf(COfflinePvPPanel::Inst()); } },
    { "arena-history",
        [] { return COfflinePvPPanel::Inst() ? RootOf(COfflinePvPPanel::Inst()->GetHistory()) : nullptr; } },
    { "guild-list", [] { return RootOf(CConsortiaList::Inst()); } },
    { "guild", [] { return RootOf(CConsortiaPage::Inst()); } },
    { "guild-shop", [] { return RootOf(CConsortiaStore::Inst()); } },
    { "item-dialog", [] { return RootOf(CPropInfoDialog::Inst()); } },
    { "pet-books", [] { return RootOf(CPetAdvanceBookPanel::Inst()); } },
    { "battle-groups", [] { return RootOf(BattleGroupPage::Inst()); } },
    { "tower", [] { return RootOf(HeavenRoad::Inst()); } },
    { "away", [] { return RootOf(COfflineBattleInfo::Inst()); } },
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
        // The pop-ups over the main screen, the last built (drawn on top) first.
        const std::pair<const CUIFrame*, EScreen> popups[] = {
            { CPetAdvanceBookPanel::Inst(), PET_BOOKS },
            { CPropInfoDialog::Inst(), ITEM_DIALOG },
            { HeavenRoad::Inst(), TOWER },
            { RichList::Inst(), RANKING },
            { PackageContentsPage::Inst(), GIFTBOX },
            { LimitedPurchasePage::Inst(), SALE },
            { FullServiceChargePage::Inst(), SERVER_RECHARGE },
            { OpenServiceActivityPage::Inst(), OPEN_SERVER },
            { COptionPage::Inst(), SETTINGS },
            { VIPWelfarePage::Inst(), WELFARE_VIP },
            { UpgradeWelfarePage::Inst(), WELFARE_LEVEL },
            { RechargeWelfarePage::Inst(), WELFARE_RECHARGE },
            { LoginWelfarePage::Inst(), WELFARE_LOGIN },
            { NewPlayerWelfarePage::Inst(), WELFARE_NEW },
            { WelfarePage::Inst(), WELFARE },
            { CPropSelectPanel::Inst(), ITEM_PICKER },
            { InlayPanel::Inst(), INLAY },
            { CEquipmentChangePanel::Inst(), PICKER },
            { EquipmentContrastPanel::Inst(), COMPARE },
            { ArtifactFusePanel::Inst(), FUSE },
            { AttributeChangePanel::Inst(), REROLL },
            { ArtifactDevourPanel::Inst(), DEVOUR },
            { CDailyBattlePanel::Inst(), DAILY },
            { CEquipmentInfoPanel::Inst(), EQUIPMENT },
            { OtherPlayerInfoPanel::Inst(), DETAILS },
            { QueryPanel::Inst(), SEARCH },
            { FriendsList::Inst(), FRIENDS },
            { RechargePage::Inst(), RECHARGE },
            { InformationBox::Inst(), CHAT_TARGET },
            { CSkillSelectPanel::Inst(), SKILL_SELECT },
            { CPetSkillView::Inst(), PET_SKILL },
            { ResearchCancelPage::Inst(), RESEARCH_CANCEL },
            { CEmailDetailPage::Inst(), MAIL_READ },
            { CEmailHomePage::Inst(), MAIL },
            { CConsortiaList::Inst(), GUILD_LIST },
        };
        for (const auto& popup : popups)
            if (Shown(popup.first))
                return SCREENS[popup.second].Name;
        // The full-screen pages; the home tab and the others are the main screen.
        const std::pair<const CUIFrame*, EScreen> pages[] = {
            { CBattlePage::Inst(), BATTLE },
            { BattleGroupPage::Inst(), BATTLE_GROUPS },
            { CPray::Inst(), PRAY },
            { CAchievement::Inst(), ACHIEVEMENT },
            { ActivityPage::Inst(), ACTIVITY },
            { CInventoryPage::Inst(), INVENTORY },
            { CStorePage::Inst(), STORE },
            { CRonglianPanel::Inst(), FORGE },
            { CMainPanel::Inst()->GetPage(PET_TAB), PET },
            { CSkillPage::Inst(), SKILLS },
            { CEquipmentPage::Inst(), CHARACTER },
            { CAmulet::Inst(), AMULET },
            { ResearchInstitutePage::Inst(), RESEARCH },
            { CRankingPanel::Inst(), RANK_BOARD },
            { COfflinePvPPanel::Inst(), ARENA },
            { CConsortiaPage::Inst(), GUILD },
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
        for (const auto& page : pages)
            if (current && current == page.first)
                return SCREENS[page.second].Name;
        return SCREENS[MAIN].Name;
    }
    if (Shown(COptionPage::Inst()))
        return SCREENS[SETTINGS].Name;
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
    if (name == "home" || name == "prompt" || name == "buy" || name == "away")
        return IsShown(Root(name));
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
