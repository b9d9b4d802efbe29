#pragma once

#include "protocol/ActivityMessages.h"
#include "protocol/ArenaMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/ExchangeMessages.h"
#include "protocol/ForgeMessages.h"
#include "protocol/GenericMessages.h"
#include "protocol/GuildMessages.h"
#include "protocol/ItemMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/MailMessages.h"
#include "protocol/OptionMessages.h"
#include "protocol/PetMessages.h"
#include "protocol/ResearchMessages.h"
#include "protocol/SceneBattleMessages.h"
#include "protocol/ShopMessages.h"
#include "protocol/SkillMessages.h"
#include "protocol/SocialMessages.h"

#include <tuple>

// Every record of both directions in type-id order. The two directions number their types
// independently: requests 0 to 99 without 8, 11, 59, 60, 84 and 97; server messages 0 to 94
// without 79, 85 and 93. A handler table is 95 slots, one per server-message id.

using RequestTypes = std::tuple<CC2S_Login, CC2S_CreateCharacter, CC2S_StartNewPlayerBattle,
    CC2S_EndNewPlayerBattle, CC2S_EnterScene, CC2S_FastBattle, CC2S_StartBossChallenge,
    CC2S_BuyBossChallengeCount, CC2S_BatchSellProp, CC2S_Equip, CC2S_Compose, CC2S_ComposeArtifact,
    CC2S_ComposeAllPetAdvanceBooks, CC2S_ExtendEquipmentInventory, CC2S_Strengthen, CC2S_Append, CC2S_Foster,
    CC2S_Advance, CC2S_Inherit, CC2S_Decompose, CC2S_StrengthenCloak, CC2S_SummonPet, CC2S_UnSummonPet,
    CC2S_FosterPet, CC2S_FosterPetConfirm, CC2S_AdvancePet, CC2S_SelectPetAura, CC2S_SelectGem,
    CC2S_TakeOffGem, CC2S_OpenHole, CC2S_ArtifactDevour, CC2S_ArtifactFuse, CC2S_AttributeChange,
    CC2S_OpenGiftBox, CC2S_SelectSkill, CC2S_PetSendFangSheng, CC2S_QifuLuckyDrawOne, CC2S_QifuLuckyDrawTen,
    CC2S_VIPduihuan, CC2S_Achievementduihuan, CC2S_Militaryduihuan, CC2S_Hufuduihuan, CC2S_Chongbai,
    CC2S_StartOfflinePvP, CC2S_RefreshPvPPlayer, CC2S_OfflinePvPRankingList, CC2S_BuyPvPChallengeCount,
    CC2S_RefreshOfflinePvPShop, CC2S_OfflinePvPShopBuySingle, CC2S_StartDailyBattle, CC2S_BuyDailyBattleCount,
    CC2S_StartTiankongtaBattle, CC2S_StartTiankongtaSaodang, CC2S_RefreshShop, CC2S_RefreshConsortiaShop,
    CC2S_ConsortiaBuySingle, CC2S_GetPlayerRankingList, CC2S_GetRelationPlayers, CC2S_AddRelationPlayer,
    CC2S_DeleteRelationPlayer, CC2S_GetPlayerInfoByID, CC2S_GetPlayerInfoByName, CC2S_CreateConsortia,
    CC2S_JoinConsortia, CC2S_JoinConsortia2, CC2S_QuitConsortia, CC2S_AppointmentViceChairman,
    CC2S_FiredViceChairman, CC2S_DissolutionConsortia, CC2S_TransferConsortia, CC2S_QueryConsortia,
    CC2S_QueryConsortiaByID, CC2S_RankingConsortia, CC2S_RankingConsortiaList, CC2S_ConsortiaSign,
    CC2S_SetMinFightingForce, CC2S_CreateConsortiaBattle, CC2S_JoinConsortiaBattle, CC2S_BuyConsortiaBuff,
    CC2S_ReceiveOrDeleteEmail, CC2S_SendTextMsg, CC2S_StoreBuyAll, CC2S_StoreBuySingleproduct,
    CC2S_StoreBuyCailiao, CC2S_ReceiveWelfare, CC2S_GuajiOption, CC2S_ResearchOperation, CC2S_NewResearch,
    CC2S_PlayerRecharge, CC2S_RefreshLimitSale, CC2S_BuyLimitSale, CC2S_GetRechargePlayerRanking,
    CC2S_ChangeOnceProperty, CC2S_PlayerTiankongtaRanking>;

using ServerMessageTypes = std::tuple<CS2C_ResponseMsg, CS2C_AnswerLogin, CS2C_AnswerCreateCharacter,
    CS2C_DateChange, CS2C_EnterScene, CS2C_NextScene, CS2C_FastBattle, CS2C_StartBossChallenge,
    CS2C_BuyBossChallengeCount, CS2C_NextBattleInfo, CS2C_StartBattle, CS2C_BattleResult, CS2C_ModifyExp,
    CS2C_ModifyMoney, CS2C_ModifyDiamond, CS2C_ModifyRonglianzhi, CS2C_ModifyVIPScore, CS2C_ModifyAchievement,
    CS2C_ModifyMilitary, CS2C_CommonResult, CS2C_AddProp, CS2C_RemoveProp, CS2C_ConsumeProp, CS2C_Equip,
    CS2C_UnEquip, CS2C_AnswerBatchSellProp, CS2C_Compose, CS2C_ComposeArtifact, CS2C_ExtendEquipmentInventory,
    CS2C_Strengthen, CS2C_Append, CS2C_Foster, CS2C_Advance, CS2C_Inherit, CS2C_Decompose,
    CS2C_StrengthenCloak, CS2C_SummonPet, CS2C_UnSummonPet, CS2C_FosterPet, CS2C_FosterPetConfirm,
    CS2C_AdvancePet, CS2C_SelectPetAura, CS2C_SelectGem, CS2C_TakeOffGem, CS2C_OpenHole, CS2C_ArtifactDevour,
    CS2C_ArtifactFuse, CS2C_AttributeChange, CS2C_OpenGiftBox, CS2C_SelectSkill, CS2C_PetSendFangSheng,
    CS2C_QifuLuckyDrawOne, CS2C_QifuLuckyDrawTen, CS2C_VIPduihuan, CS2C_Achievementduihuan,
    CS2C_Militaryduihuan, CS2C_Hufuduihuan, CS2C_Chongbai, CS2C_RefreshShop, CS2C_RefreshConsortiaShop,
    CS2C_ConsortiaBuySingle, CS2C_OfflinePvPResult, CS2C_BuyPvPChallengeCount, CS2C_RefreshOfflinePvPShop,
    CS2C_OfflinePvPShopBuySingle, CS2C_StartDailyBattle, CS2C_BuyDailyBattleCount, CS2C_StartTiankongtaBattle,
    CS2C_StartTiankongtaSaodang, CS2C_GetRelationPlayers, CS2C_AddRelationPlayer, CS2C_DeleteRelationPlayer,
    CS2C_CreateConsortia, CS2C_ConsortiaSign, CS2C_ConsortiaChange, CS2C_SetMinFightingForce,
    CS2C_SyncConsortiaBattleData, CS2C_SendEmail, CS2C_ReceiveOrDeleteEmail, CS2C_SendTextMsg,
    CS2C_StoreBuyAll, CS2C_StoreBuySingleproduct, CS2C_StoreBuyCailiao, CS2C_ReceiveWelfare, CS2C_NewResearch,
    CS2C_ResearchOperation, CS2C_PlayerRecharge, CS2C_RefreshLimitSale, CS2C_BuyLimitSale,
    CS2C_ActivityResponse, CS2C_GetRechargePlayerRanking, CS2C_PlayerTiankongtaRanking>;

// Slots of the server connection's handler table.
constexpr unsigned short SERVER_MESSAGE_SLOTS = 95;

static_assert(std::tuple_size_v<RequestTypes> == 94, "94 requests");
static_assert(std::tuple_size_v<ServerMessageTypes> == 92, "92 server messages");
