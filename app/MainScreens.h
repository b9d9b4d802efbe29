#pragma once
// Every screen the main screen builds beside its tab pages, each registered once, in the
// main screen's build order (also the drawing order: a later one lies over an earlier
// one): its class and, for a screen that scripts name, its name and how the program
// tells it is on top. The main screen's build and the program's screen names are made
// from this list.
//   SCREEN(Class, "name", POPUP): a pop-up over the main screen, on top while shown
//     and no later pop-up is;
//   SCREEN(Class, "name", PAGE): a full-screen page, on top while it is the main
//     screen's current page and no pop-up is shown;
//   SCREEN(Class, "name", PART): a part of the main screen, up while shown whatever is
//     over it;
//   UNNAMED(Class): built, but not named to scripts.
#include "app/COptionPage.h"
#include "ui/battle/BattleGroupPage.h"
#include "ui/battle/CDailyBattlePanel.h"
#include "ui/battle/COfflineBattleInfo.h"
#include "ui/battle/HeavenRoad.h"
#include "ui/battle/InformationBox.h"
#include "ui/character/ArtifactDevourPanel.h"
#include "ui/character/ArtifactFusePanel.h"
#include "ui/character/AttributeChangePanel.h"
#include "ui/character/CAmulet.h"
#include "ui/character/CEquipmentChangePanel.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/character/CGemComposePanel.h"
#include "ui/character/CPropInfoDialog.h"
#include "ui/character/CPropSelectPanel.h"
#include "ui/character/CRonglianPanel.h"
#include "ui/character/EquipmentContrastPanel.h"
#include "ui/character/InlayPanel.h"
#include "ui/character/OpenHolePanel.h"
#include "ui/character/ResearchCancelPage.h"
#include "ui/character/ResearchInstitutePage.h"
#include "ui/home/CAchievement.h"
#include "ui/home/CMilitaryRank.h"
#include "ui/home/CPray.h"
#include "ui/home/CVip.h"
#include "ui/pets/CPetAdvanceBookPanel.h"
#include "ui/pets/CPetSkillView.h"
#include "ui/pets/CSkillSelectPanel.h"
#include "ui/social/BlackList.h"
#include "ui/social/CConsortiaList.h"
#include "ui/social/CConsortiaPage.h"
#include "ui/social/CEmailHomePage.h"
#include "ui/social/COfflinePvPPanel.h"
#include "ui/social/CRankingPanel.h"
#include "ui/social/DeletePanel.h"
#include "ui/social/FriendsList.h"
#include "ui/social/OtherPlayerInfoPanel.h"
#include "ui/social/QueryPanel.h"
#include "ui/social/VengeanceList.h"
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

#define QV_MAIN_SCREENS(SCREEN, UNNAMED) \
    SCREEN(CRonglianPanel, "forge", PAGE) \
    SCREEN(CPropInfoDialog, "item-dialog", POPUP) \
    SCREEN(CPetSkillView, "pet-skill", POPUP) \
    SCREEN(CSkillSelectPanel, "skill-select", POPUP) \
    SCREEN(CPetAdvanceBookPanel, "pet-books", POPUP) \
    UNNAMED(CGemComposePanel) \
    SCREEN(CPray, "pray", PAGE) \
    SCREEN(CAchievement, "achievement", PAGE) \
    SCREEN(CMilitaryRank, "military", PAGE) \
    SCREEN(CVip, "vip", PAGE) \
    SCREEN(CAmulet, "amulet", PAGE) \
    SCREEN(CConsortiaPage, "guild", PAGE) \
    SCREEN(CConsortiaList, "guild-list", POPUP) \
    SCREEN(CEmailHomePage, "mail", POPUP) \
    SCREEN(CRankingPanel, "rank-board", PAGE) \
    SCREEN(COfflinePvPPanel, "arena", PAGE) \
    SCREEN(ResearchInstitutePage, "research", PAGE) \
    SCREEN(FriendsList, "friends", POPUP) \
    UNNAMED(BlackList) \
    UNNAMED(VengeanceList) \
    SCREEN(DeletePanel, "relation-delete", POPUP) \
    SCREEN(QueryPanel, "search", POPUP) \
    SCREEN(OtherPlayerInfoPanel, "details", POPUP) \
    SCREEN(CEquipmentInfoPanel, "equipment", POPUP) \
    SCREEN(ArtifactDevourPanel, "devour", POPUP) \
    SCREEN(AttributeChangePanel, "reroll", POPUP) \
    SCREEN(ArtifactFusePanel, "fuse", POPUP) \
    SCREEN(EquipmentContrastPanel, "compare", POPUP) \
    SCREEN(CEquipmentChangePanel, "picker", POPUP) \
    SCREEN(InlayPanel, "inlay", POPUP) \
    SCREEN(OpenHolePanel, "open-socket", POPUP) \
    SCREEN(CStorePage, "store", PAGE) \
    SCREEN(CPropSelectPanel, "item-picker", POPUP) \
    SCREEN(InformationBox, "chat-target", POPUP) \
    SCREEN(COfflineBattleInfo, "away", PART) \
    SCREEN(CDailyBattlePanel, "daily", POPUP) \
    SCREEN(WelfarePage, "welfare", POPUP) \
    SCREEN(NewPlayerWelfarePage, "welfare-new", POPUP) \
    SCREEN(LoginWelfarePage, "welfare-login", POPUP) \
    SCREEN(RechargeWelfarePage, "welfare-recharge", POPUP) \
    SCREEN(UpgradeWelfarePage, "welfare-level", POPUP) \
    SCREEN(VIPWelfarePage, "welfare-vip", POPUP) \
    SCREEN(COptionPage, "settings", POPUP) \
    SCREEN(ActivityPage, "activity", PAGE) \
    SCREEN(OpenServiceActivityPage, "open-server", POPUP) \
    SCREEN(FullServiceChargePage, "server-recharge", POPUP) \
    SCREEN(LimitedPurchasePage, "sale", POPUP) \
    SCREEN(PackageContentsPage, "giftbox", POPUP) \
    SCREEN(RichList, "ranking", POPUP) \
    SCREEN(ResearchCancelPage, "research-cancel", POPUP) \
    SCREEN(RechargePage, "recharge", POPUP) \
    SCREEN(BattleGroupPage, "battle-groups", PAGE) \
    SCREEN(HeavenRoad, "tower", POPUP)
