/*
 * Turns two hand-ordered lists of message records into tuple types and checks them while
 * compiling. Each list is a macro that applies the macro it is given to one record name after
 * another; here that yields one-element tuples, which TTupleCat joins into RequestTypes,
 * ServerMessageTypes and PlayerMessageTypes. AscendingTypeIDs then compares the records' own
 * GetTypeID values, so the order of a list cannot drift from the ids. To add a record, include its
 * header above and enter it in its direction's list at the place its id gives it.
 */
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
#include <utility>

// Every record of both directions in type-id order, each named once here: the record
// tuples below, the player's handler declarations and the connection's handler table are
// made from these lists. The two directions number their types independently, each with
// the gaps of ids no record takes; tests/protocol/MessageLayout_test.cpp pins every
// record's id and size.
// A server message is applied by the main player (PLAYER) or, for the two login answers
// that come before there is a player, by the connection (LOGIN).

#define QV_REQUESTS(REQUEST) \
    REQUEST(CC2S_Login) \
    REQUEST(CC2S_CreateCharacter) \
    REQUEST(CC2S_StartNewPlayerBattle) \
    REQUEST(CC2S_EndNewPlayerBattle) \
    REQUEST(CC2S_EnterScene) \
    REQUEST(CC2S_FastBattle) \
    REQUEST(CC2S_StartBossChallenge) \
    REQUEST(CC2S_BuyBossChallengeCount) \
    REQUEST(CC2S_BatchSellProp) \
    REQUEST(CC2S_Equip) \
    REQUEST(CC2S_Compose) \
    REQUEST(CC2S_ComposeArtifact) \
    REQUEST(CC2S_ComposeAllPetAdvanceBooks) \
    REQUEST(CC2S_ExtendEquipmentInventory) \
    REQUEST(CC2S_Strengthen) \
    REQUEST(CC2S_Append) \
    REQUEST(CC2S_Foster) \
    REQUEST(CC2S_Advance) \
    REQUEST(CC2S_Inherit) \
    REQUEST(CC2S_Decompose) \
    REQUEST(CC2S_StrengthenCloak) \
    REQUEST(CC2S_SummonPet) \
    REQUEST(CC2S_UnSummonPet) \
    REQUEST(CC2S_FosterPet) \
    REQUEST(CC2S_FosterPetConfirm) \
    REQUEST(CC2S_AdvancePet) \
    REQUEST(CC2S_SelectPetAura) \
    REQUEST(CC2S_SelectGem) \
    REQUEST(CC2S_TakeOffGem) \
    REQUEST(CC2S_OpenHole) \
    REQUEST(CC2S_ArtifactDevour) \
    REQUEST(CC2S_ArtifactFuse) \
    REQUEST(CC2S_AttributeChange) \
    REQUEST(CC2S_OpenGiftBox) \
    REQUEST(CC2S_SelectSkill) \
    REQUEST(CC2S_PetSendFangSheng) \
    REQUEST(CC2S_QifuLuckyDrawOne) \
    REQUEST(CC2S_QifuLuckyDrawTen) \
    REQUEST(CC2S_VIPduihuan) \
    REQUEST(CC2S_Achievementduihuan) \
    REQUEST(CC2S_Militaryduihuan) \
    REQUEST(CC2S_Hufuduihuan) \
    REQUEST(CC2S_Chongbai) \
    REQUEST(CC2S_StartOfflinePvP) \
    REQUEST(CC2S_RefreshPvPPlayer) \
    REQUEST(CC2S_OfflinePvPRankingList) \
    REQUEST(CC2S_BuyPvPChallengeCount) \
    REQUEST(CC2S_RefreshOfflinePvPShop) \
    REQUEST(CC2S_OfflinePvPShopBuySingle) \
    REQUEST(CC2S_StartDailyBattle) \
    REQUEST(CC2S_BuyDailyBattleCount) \
    REQUEST(CC2S_StartTiankongtaBattle) \
    REQUEST(CC2S_StartTiankongtaSaodang) \
    REQUEST(CC2S_RefreshShop) \
    REQUEST(CC2S_RefreshConsortiaShop) \
    REQUEST(CC2S_ConsortiaBuySingle) \
    REQUEST(CC2S_GetPlayerRankingList) \
    REQUEST(CC2S_GetRelationPlayers) \
    REQUEST(CC2S_AddRelationPlayer) \
    REQUEST(CC2S_DeleteRelationPlayer) \
    REQUEST(CC2S_GetPlayerInfoByID) \
    REQUEST(CC2S_GetPlayerInfoByName) \
    REQUEST(CC2S_CreateConsortia) \
    REQUEST(CC2S_JoinConsortia) \
    REQUEST(CC2S_JoinConsortia2) \
    REQUEST(CC2S_QuitConsortia) \
    REQUEST(CC2S_AppointmentViceChairman) \
    REQUEST(CC2S_FiredViceChairman) \
    REQUEST(CC2S_DissolutionConsortia) \
    REQUEST(CC2S_TransferConsortia) \
    REQUEST(CC2S_QueryConsortia) \
    REQUEST(CC2S_QueryConsortiaByID) \
    REQUEST(CC2S_RankingConsortia) \
    REQUEST(CC2S_RankingConsortiaList) \
    REQUEST(CC2S_ConsortiaSign) \
    REQUEST(CC2S_SetMinFightingForce) \
    REQUEST(CC2S_CreateConsortiaBattle) \
    REQUEST(CC2S_JoinConsortiaBattle) \
    REQUEST(CC2S_BuyConsortiaBuff) \
    REQUEST(CC2S_ReceiveOrDeleteEmail) \
    REQUEST(CC2S_SendTextMsg) \
    REQUEST(CC2S_StoreBuyAll) \
    REQUEST(CC2S_StoreBuySingleproduct) \
    REQUEST(CC2S_StoreBuyCailiao) \
    REQUEST(CC2S_ReceiveWelfare) \
    REQUEST(CC2S_GuajiOption) \
    REQUEST(CC2S_ResearchOperation) \
    REQUEST(CC2S_NewResearch) \
    REQUEST(CC2S_PlayerRecharge) \
    REQUEST(CC2S_RefreshLimitSale) \
    REQUEST(CC2S_BuyLimitSale) \
    REQUEST(CC2S_GetRechargePlayerRanking) \
    REQUEST(CC2S_ChangeOnceProperty) \
    REQUEST(CC2S_PlayerTiankongtaRanking)

// Takes two macros so that a user can treat the groups differently. Passing the same one twice
// covers the whole list, as ServerMessageTypes does; passing one that expands to nothing as LOGIN
// leaves out CS2C_AnswerLogin and CS2C_AnswerCreateCharacter, as PlayerMessageTypes does. Each
// line but the last must end in a backslash, and a // comment inside the list would swallow the
// entries after it, because lines are joined before comments are removed.
#define QV_SERVER_MESSAGES(PLAYER, LOGIN) \
    PLAYER(CS2C_ResponseMsg) \
    LOGIN(CS2C_AnswerLogin) \
    LOGIN(CS2C_AnswerCreateCharacter) \
    PLAYER(CS2C_DateChange) \
    PLAYER(CS2C_EnterScene) \
    PLAYER(CS2C_NextScene) \
    PLAYER(CS2C_FastBattle) \
    PLAYER(CS2C_StartBossChallenge) \
    PLAYER(CS2C_BuyBossChallengeCount) \
    PLAYER(CS2C_NextBattleInfo) \
    PLAYER(CS2C_StartBattle) \
    PLAYER(CS2C_BattleResult) \
    PLAYER(CS2C_ModifyExp) \
    PLAYER(CS2C_ModifyMoney) \
    PLAYER(CS2C_ModifyDiamond) \
    PLAYER(CS2C_ModifyRonglianzhi) \
    PLAYER(CS2C_ModifyVIPScore) \
    PLAYER(CS2C_ModifyAchievement) \
    PLAYER(CS2C_ModifyMilitary) \
    PLAYER(CS2C_CommonResult) \
    PLAYER(CS2C_AddProp) \
    PLAYER(CS2C_RemoveProp) \
    PLAYER(CS2C_ConsumeProp) \
    PLAYER(CS2C_Equip) \
    PLAYER(CS2C_UnEquip) \
    PLAYER(CS2C_AnswerBatchSellProp) \
    PLAYER(CS2C_Compose) \
    PLAYER(CS2C_ComposeArtifact) \
    PLAYER(CS2C_ExtendEquipmentInventory) \
    PLAYER(CS2C_Strengthen) \
    PLAYER(CS2C_Append) \
    PLAYER(CS2C_Foster) \
    PLAYER(CS2C_Advance) \
    PLAYER(CS2C_Inherit) \
    PLAYER(CS2C_Decompose) \
    PLAYER(CS2C_StrengthenCloak) \
    PLAYER(CS2C_SummonPet) \
    PLAYER(CS2C_UnSummonPet) \
    PLAYER(CS2C_FosterPet) \
    PLAYER(CS2C_FosterPetConfirm) \
    PLAYER(CS2C_AdvancePet) \
    PLAYER(CS2C_SelectPetAura) \
    PLAYER(CS2C_SelectGem) \
    PLAYER(CS2C_TakeOffGem) \
    PLAYER(CS2C_OpenHole) \
    PLAYER(CS2C_ArtifactDevour) \
    PLAYER(CS2C_ArtifactFuse) \
    PLAYER(CS2C_AttributeChange) \
    PLAYER(CS2C_OpenGiftBox) \
    PLAYER(CS2C_SelectSkill) \
    PLAYER(CS2C_PetSendFangSheng) \
    PLAYER(CS2C_QifuLuckyDrawOne) \
    PLAYER(CS2C_QifuLuckyDrawTen) \
    PLAYER(CS2C_VIPduihuan) \
    PLAYER(CS2C_Achievementduihuan) \
    PLAYER(CS2C_Militaryduihuan) \
    PLAYER(CS2C_Hufuduihuan) \
    PLAYER(CS2C_Chongbai) \
    PLAYER(CS2C_RefreshShop) \
    PLAYER(CS2C_RefreshConsortiaShop) \
    PLAYER(CS2C_ConsortiaBuySingle) \
    PLAYER(CS2C_OfflinePvPResult) \
    PLAYER(CS2C_BuyPvPChallengeCount) \
    PLAYER(CS2C_RefreshOfflinePvPShop) \
    PLAYER(CS2C_OfflinePvPShopBuySingle) \
    PLAYER(CS2C_StartDailyBattle) \
    PLAYER(CS2C_BuyDailyBattleCount) \
    PLAYER(CS2C_StartTiankongtaBattle) \
    PLAYER(CS2C_StartTiankongtaSaodang) \
    PLAYER(CS2C_GetRelationPlayers) \
    PLAYER(CS2C_AddRelationPlayer) \
    PLAYER(CS2C_DeleteRelationPlayer) \
    PLAYER(CS2C_CreateConsortia) \
    PLAYER(CS2C_ConsortiaSign) \
    PLAYER(CS2C_ConsortiaChange) \
    PLAYER(CS2C_SetMinFightingForce) \
    PLAYER(CS2C_SyncConsortiaBattleData) \
    PLAYER(CS2C_SendEmail) \
    PLAYER(CS2C_ReceiveOrDeleteEmail) \
    PLAYER(CS2C_SendTextMsg) \
    PLAYER(CS2C_StoreBuyAll) \
    PLAYER(CS2C_StoreBuySingleproduct) \
    PLAYER(CS2C_StoreBuyCailiao) \
    PLAYER(CS2C_ReceiveWelfare) \
    PLAYER(CS2C_NewResearch) \
    PLAYER(CS2C_ResearchOperation) \
    PLAYER(CS2C_PlayerRecharge) \
    PLAYER(CS2C_RefreshLimitSale) \
    PLAYER(CS2C_BuyLimitSale) \
    PLAYER(CS2C_ActivityResponse) \
    PLAYER(CS2C_GetRechargePlayerRanking) \
    PLAYER(CS2C_PlayerTiankongtaRanking)

// Each record of a list as a one-element tuple followed by a comma, for TTupleCat.
#define QV_CATALOGUE_TUPLE(T) std::tuple<T>,
// Expands to nothing, so a skipped record leaves no stray comma behind in the template argument
// list.
#define QV_CATALOGUE_SKIP(T)

// Joins tuple types into one. The call stands inside decltype and is never run, so no record is
// constructed and no request constructor writes a header. The closing std::tuple<> in the uses
// below takes up the comma left by the last record and adds no element: std::tuple<A>,
// std::tuple<B>, std::tuple<> gives std::tuple<A, B>.
template <class... Tuples> using TTupleCat = decltype(std::tuple_cat(std::declval<Tuples>()...));

using RequestTypes = TTupleCat<QV_REQUESTS(QV_CATALOGUE_TUPLE) std::tuple<>>;
using ServerMessageTypes = TTupleCat<QV_SERVER_MESSAGES(QV_CATALOGUE_TUPLE, QV_CATALOGUE_TUPLE) std::tuple<>>;
// The server messages the main player applies.
using PlayerMessageTypes = TTupleCat<QV_SERVER_MESSAGES(QV_CATALOGUE_TUPLE, QV_CATALOGUE_SKIP) std::tuple<>>;

// Slots of the server connection's handler table.
constexpr unsigned short SERVER_MESSAGE_SLOTS = 95;

// Type ids strictly ascending, so a record listed twice or out of its place shows, and
// all below limit.
template <class... T> constexpr bool AscendingTypeIDs(std::tuple<T...>*, unsigned limit)
{
    // The limit goes in as one more element after the ids, so the loop's last comparison also
    // checks the highest id against it. It also keeps the array from being empty when the tuple
    // has no types; the loop then does not run and the result is true.
    const unsigned ids[] = { T::GetTypeID()..., limit };
    // Starts at 1 because each step looks back at the element before. Ids 20, 21, 22 with limit 95
    // are compared as 20 and 21, 21 and 22, 22 and 95, and pass; 20, 21, 21 fails at the third,
    // since equal ids count as out of order.
    for (unsigned i = 1; i < sizeof...(T) + 1; ++i)
        if (ids[i - 1] >= ids[i])
            return false;
    // Comparing neighbours is enough: if each is larger than the one before, no id can occur twice
    // anywhere in the list.
    return true;
}

// The null pointer serves only to let the compiler deduce the record types from the tuple; it is
// never dereferenced. A request with id 100 or more needs this limit raised.
static_assert(AscendingTypeIDs(static_cast<RequestTypes*>(nullptr), 100), "requests in type-id order, below 100");
// With the slot count as limit the highest id allowed is 94, the last index of a table of 95. A
// server message with a higher id needs SERVER_MESSAGE_SLOTS raised first.
static_assert(AscendingTypeIDs(static_cast<ServerMessageTypes*>(nullptr), SERVER_MESSAGE_SLOTS),
    "server messages in type-id order, each with a handler slot");
