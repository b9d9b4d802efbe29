#pragma once
// Every screen the main screen builds beside its tab pages, each registered once, in the
// main screen's build order (also the drawing order: a later one lies over an earlier
// one): its class and, for a screen that scripts name, its name, how the program tells
// it is on top and what it is (in words, for the program's help). The main screen's
// build and the program's screen names are made from this list.
//   SCREEN(Class, "name", POPUP, "what"): a pop-up over the main screen, on top while
//     shown and no later pop-up is;
//   SCREEN(Class, "name", PAGE, "what"): a full-screen page, on top while it is the
//     main screen's current page and no pop-up is shown;
//   SCREEN(Class, "name", PART, "what"): a part of the main screen, up while shown
//     whatever is over it;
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
    SCREEN(CRonglianPanel, "forge", PAGE, "the forge window") \
    SCREEN(CPropInfoDialog, "item-dialog", POPUP, "an item's dialog, opened from the goods bag") \
    SCREEN(CPetSkillView, "pet-skill", POPUP, "the pets tab's pet skill view") \
    SCREEN(CSkillSelectPanel, "skill-select", POPUP, "the skill choice panel") \
    SCREEN(CPetAdvanceBookPanel, "pet-books", POPUP, "the pet advance book composition") \
    UNNAMED(CGemComposePanel) \
    SCREEN(CPray, "pray", PAGE, "the prayer page") \
    SCREEN(CAchievement, "achievement", PAGE, "the title page") \
    SCREEN(CMilitaryRank, "military", PAGE, "the honour rank page") \
    SCREEN(CVip, "vip", PAGE, "the VIP page") \
    SCREEN(CAmulet, "amulet", PAGE, "the amulet exchange") \
    SCREEN(CConsortiaPage, "guild", PAGE, "the guild home, with its member management") \
    SCREEN(CConsortiaList, "guild-list", POPUP, \
        "the guild list of a player without a guild, with its creation and search dialogs") \
    SCREEN(CEmailHomePage, "mail", POPUP, \
        "the mailbox (mail comes only from the server: a player cannot write one)") \
    SCREEN(CRankingPanel, "rank-board", PAGE, "the player ranking board") \
    SCREEN(COfflinePvPPanel, "arena", PAGE, "the arena") \
    SCREEN(ResearchInstitutePage, "research", PAGE, "the research institute") \
    SCREEN(FriendsList, "friends", POPUP, "the friends list") \
    UNNAMED(BlackList) \
    UNNAMED(VengeanceList) \
    SCREEN(DeletePanel, "relation-delete", POPUP, "the friends list's removal confirmation") \
    SCREEN(QueryPanel, "search", POPUP, "the player search") \
    SCREEN(OtherPlayerInfoPanel, "details", POPUP, "another player's details") \
    SCREEN(CEquipmentInfoPanel, "equipment", POPUP, "the equipment detail panel over the main screen") \
    SCREEN(ArtifactDevourPanel, "devour", POPUP, "the artifact devour panel") \
    SCREEN(AttributeChangePanel, "reroll", POPUP, "the attribute re-roll panel") \
    SCREEN(ArtifactFusePanel, "fuse", POPUP, "the artifact fuse panel") \
    SCREEN(EquipmentContrastPanel, "compare", POPUP, "the equipment comparison panel") \
    SCREEN(CEquipmentChangePanel, "picker", POPUP, "the equipment picker") \
    SCREEN(InlayPanel, "inlay", POPUP, "the gem inlay panel") \
    SCREEN(OpenHolePanel, "open-socket", POPUP, "the gem inlay panel's socket opening dialog") \
    SCREEN(CStorePage, "store", PAGE, "the store") \
    SCREEN(CPropSelectPanel, "item-picker", POPUP, "the item picker") \
    SCREEN(InformationBox, "chat-target", POPUP, "the chat target chooser") \
    SCREEN(COfflineBattleInfo, "away", PART, \
        "the summary of battles not watched, over the main screen (up while shown)") \
    SCREEN(CDailyBattlePanel, "daily", POPUP, "the daily dungeons") \
    SCREEN(WelfarePage, "welfare", POPUP, "the welfare hub") \
    SCREEN(NewPlayerWelfarePage, "welfare-new", POPUP, "the welfare hub's new-player reward page") \
    SCREEN(LoginWelfarePage, "welfare-login", POPUP, "the welfare hub's daily login reward page") \
    SCREEN(RechargeWelfarePage, "welfare-recharge", POPUP, "the welfare hub's recharge reward page") \
    SCREEN(UpgradeWelfarePage, "welfare-level", POPUP, "the welfare hub's level-up reward page") \
    SCREEN(VIPWelfarePage, "welfare-vip", POPUP, "the welfare hub's daily VIP reward page") \
    SCREEN(COptionPage, "settings", POPUP, "the settings page") \
    SCREEN(ActivityPage, "activity", PAGE, "the activity hub") \
    SCREEN(OpenServiceActivityPage, "open-server", POPUP, "the activity hub's open-server rewards") \
    SCREEN(FullServiceChargePage, "server-recharge", POPUP, "the activity hub's server-wide recharge") \
    SCREEN(LimitedPurchasePage, "sale", POPUP, "the activity hub's limited sale") \
    SCREEN(PackageContentsPage, "giftbox", POPUP, "the activity hub's gift-box contents") \
    SCREEN(RichList, "ranking", POPUP, "the activity hub's recharge ranking") \
    SCREEN(ResearchCancelPage, "research-cancel", POPUP, "the research institute's cancel confirmation") \
    SCREEN(RechargePage, "recharge", POPUP, "the VIP recharge page, which nothing opens") \
    SCREEN(BattleGroupPage, "battle-groups", PAGE, "the battle page's group battles") \
    SCREEN(HeavenRoad, "tower", POPUP, "the sky tower, with its ranking")
