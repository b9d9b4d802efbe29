// The session's answers to the ranking board and the arena: the player ranking by combat
// power, the arena's opponents and ranking, and a challenge, which this server accepts
// within the day's allowance and then fights as an arena battle against the opponent's
// stored character, the client replaying it from the same seed.
#include "testserver/CGameSession.h"

#include "CommonFile/CBufFile.h"
#include "battle/CCharacter.h"
#include "battle/EBattleType.h"
#include "data/LocalTime.h"
#include "model/COfflinePvPShop.h"
#include "model/CPlayer.h"
#include "model/CSeededDraws.h"
#include "model/ShopBlock.h"
#include "protocol/ExchangeMessages.h"
#include "protocol/ShopMessages.h"
#include "protocol/SceneBattleMessages.h"
#include "protocol/ArenaMessages.h"
#include "protocol/FixedText.h"
#include "protocol/GenericMessages.h"
#include "protocol/SOfflinePvPRecord.h"
#include "protocol/SocialMessages.h"
#include "model/ArenaAllowance.h"
#include "model/ShopRules.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The skill page an arena opponent fights with.
constexpr unsigned char ARENA_TARGET_PAGE = 1;
// Caps every list answer below. It also keeps the opponents' count within the single byte it is
// written in.
constexpr unsigned int MAX_LIST = 30;

// Packs the shop as it stands at the call, so callers that change the shop must call this
// afterwards for the client to get the new offers.
std::string ArenaShopBlock(const COfflinePvPShop& shop)
{
    CBufFile block;
    shop.PackOfflinePvShopData(block);
    return Bytes(block);
}

// The common head of a ranking, opponent or sky tower entry. The order and the widths are the wire
// layout: id 32 bits, profession 16, name, level 16, combat power 32, VIP level 16. Each caller
// appends its own tail right after it, so a field added here shifts all of those lists.
void WriteInfo(CBufFile& out, CPlayer& player)
{
    out.Write<uint32_t>(player.GetPlayerID());
    out.Write<uint16_t>(player.GetWorkID());
    out.Write(player.GetPlayerName());
    out.Write<uint16_t>(player.GetLevel());
    out.Write<uint32_t>(player.GetZhanli());
    out.Write<uint16_t>(player.GetVIPLevel());
}

std::string Names(const std::vector<CLoopbackGameServer::SAccount*>& list)
{
    std::string names;
    for (const CLoopbackGameServer::SAccount* account : list)
        names += (names.empty() ? "" : ", ") + account->Character.Name;
    return names.empty() ? "nobody" : names;
}

} // namespace

// A work of 0 keeps every character. The sort is stable, so characters of equal combat power stay
// in the order the server lists them and places do not swap between two requests. Player is
// dereferenced without a check, so each account that Characters() returns must have one.
std::vector<CLoopbackGameServer::SAccount*> CGameSession::RankedCharacters(uint16_t work)
{
    std::vector<CLoopbackGameServer::SAccount*> ranked;
    for (CLoopbackGameServer::SAccount* account : m_pServer->Characters())
        if (work == 0 || account->Player->GetWorkID() == work)
            ranked.push_back(account);
    std::stable_sort(
        ranked.begin(), ranked.end(), [](CLoopbackGameServer::SAccount* a, CLoopbackGameServer::SAccount* b) {
            return a->Player->GetZhanli() > b->Player->GetZhanli();
        });
    DropModelLines();
    return ranked;
}

// Both rankings share this path: order by combat power, find the own place, then write at most
// MAX_LIST entries. The body is the own place in 32 bits, the count in 16, then the entries.
void CGameSession::SendRankedList(unsigned short request, uint16_t work, bool pvpEntries)
{
    const std::vector<CLoopbackGameServer::SAccount*> ranked = RankedCharacters(work);
    auto it = std::find(ranked.begin(), ranked.end(), m_pAccount);
    // Places count from 1, and 0 means not in this list, as when a character of profession 3 asks
    // for the ranking of profession 2. The place is taken from the full list before the cap, so
    // the 35th reads 35 although only 30 entries are sent.
    const uint32_t own = it == ranked.end() ? 0 : static_cast<uint32_t>(it - ranked.begin() + 1);
    const size_t n = std::min<size_t>(ranked.size(), MAX_LIST);
    CBufFile body;
    body.Write(own);
    body.Write(static_cast<uint16_t>(n));
    for (size_t i = 0; i < n; ++i) {
        WriteInfo(body, *ranked[i]->Player);
        if (pvpEntries) {
            // An arena entry ends in three 32-bit values where the other ranking has one place, so
            // the two layouts cannot be swapped.
            for (int k = 0; k < 3; ++k)
                body.Write<uint32_t>(0);
        } else {
            body.Write(static_cast<uint32_t>(i + 1));
        }
    }
    DropModelLines();
    auto answer = Zeroed<CS2C_ResponseMsg>();
    // The same response record answers several kinds of request; this type tells the client which
    // one, and so how to read the body.
    answer.m_nRequestType = request;
    answer.m_nOk = 1;
    m_pServer->Say(std::string(pvpEntries ? "arena ranking" : "ranking of profession " + std::to_string(work))
        + ": " + Names(std::vector<CLoopbackGameServer::SAccount*>(ranked.begin(), ranked.begin() + n))
        + "; own place " + std::to_string(own));
    // Sent without being applied: a ranking changes nothing on our copy of the character.
    SendRecord(answer, Bytes(body));
}

void CGameSession::Answer(const CC2S_GetPlayerRankingList& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    // 0 overall, 1 to 6 one profession.
    const uint8_t type = request.m_nRankType;
    // A type above 6 falls back to the overall list: 3 gives profession 3, 9 gives 0.
    SendRankedList(CC2S_GetPlayerRankingList::GetTypeID(), type <= 6 ? type : 0, false);
}

void CGameSession::Answer(const CC2S_OfflinePvPRankingList&)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    // The arena ranking is the overall order by combat power too; only the tail of its entries
    // differs.
    SendRankedList(CC2S_OfflinePvPRankingList::GetTypeID(), 0, true);
}

void CGameSession::Answer(const CC2S_RefreshPvPPlayer&)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    // Every other character, by combat power; the value is its arena place.
    std::vector<CLoopbackGameServer::SAccount*> ranked = RankedCharacters(0);
    CBufFile body;
    std::vector<CLoopbackGameServer::SAccount*> opponents;
    // The limit counts opponents, not ranks looked at, so skipping the own entry costs no slot:
    // with 31 or more characters the list still reaches 30.
    for (size_t i = 0; i < ranked.size() && opponents.size() < MAX_LIST; ++i)
        if (ranked[i] != m_pAccount)
            opponents.push_back(ranked[i]);
    // One byte here, where the rankings write their count in two.
    body.Write(static_cast<uint8_t>(opponents.size()));
    for (CLoopbackGameServer::SAccount* opponent : opponents) {
        WriteInfo(body, *opponent->Player);
        // The place comes from the full ranking, not from the index among the opponents. For the
        // second of four characters the opponents carry 1, 3 and 4. The search cannot miss, since
        // every opponent was taken from that list.
        const auto place = std::find(ranked.begin(), ranked.end(), opponent) - ranked.begin() + 1;
        body.Write(static_cast<uint32_t>(place));
    }
    DropModelLines();
    auto answer = Zeroed<CS2C_ResponseMsg>();
    answer.m_nRequestType = CC2S_RefreshPvPPlayer::GetTypeID();
    answer.m_nOk = 1;
    m_pServer->Say("arena opponents for " + m_pAccount->Character.Name + ": " + Names(opponents));
    SendAndApply(answer, Bytes(body));
}

void CGameSession::Answer(const CC2S_StartOfflinePvP& request)
{
    auto answer = Zeroed<CS2C_ResponseMsg>();
    answer.m_nRequestType = CC2S_StartOfflinePvP::GetTypeID();
    CPlayer* player = Character();
    CLoopbackGameServer::SAccount* target = m_pServer->AccountByPlayerID(request.m_nPlayerID);
    // The order matters: player is tested first because the allowance check dereferences it, and
    // target before its Player. The target may be offline, as it is looked up among the accounts
    // and fought from its stored character.
    const bool ok
        = player && target && target != m_pAccount && target->Player && ArenaChallengesLeft(*player) > 0;
    if (!ok) {
        m_pServer->Say("arena challenge of " + std::to_string(request.m_nPlayerID) + " refused");
        SendRecord(answer);
        return;
    }
    // No material paid; then the opponent's stored character as the client reads it.
    CBufFile body;
    body.Write<uint8_t>(0);
    CReference<CCharacter> stored(target->Player->CreateCharacterForBattle(true, ARENA_TARGET_PAGE));
    if (!stored) {
        // The ok flag is still 0 here, so this reads as a refusal, and neither an opponent nor a
        // battle has been set.
        SendRecord(answer);
        return;
    }
    stored->Pack(body);
    DropModelLines();
    answer.m_nOk = 1;
    SendAndApply(answer, Bytes(body));
    // Kept as an id, and looked up again when the battle ends. It is set before the battle is
    // queued, since the battle may have to wait for a running one.
    m_nArenaOpponent = target->Character.PlayerID;
    m_pServer->Say(
        "arena challenge of " + target->Character.Name + " by " + m_pAccount->Character.Name + " accepted");
    Queue(BATTLE_TYPE_ARENA, 0);
}

// Runs after the battle that the accepted challenge queued. The opponent's id is cleared once it
// is looked up; if no account is found, the record still goes out with the opponent's fields zero.
void CGameSession::EndArenaBattle(bool won)
{
    CLoopbackGameServer::SAccount* opponent = m_pServer->AccountByPlayerID(m_nArenaOpponent);
    m_nArenaOpponent = 0;
    auto result = Zeroed<CS2C_OfflinePvPResult>();
    if (opponent && opponent->Player) {
        CPlayer& other = *opponent->Player;
        result.m_Record.m_nPlayerID = other.GetPlayerID();
        SetFixedText(result.m_Record.m_szName, other.GetPlayerName());
        result.m_Record.m_nWorkID = other.GetWorkID();
        result.m_Record.m_nLevel = other.GetLevel();
    }
    result.m_Record.m_nTime = GetLocalTime();
    // The record is written from the challenger's side, as the battle is queued on the session
    // that asked for it.
    result.m_Record.m_nChallenger = 1;
    result.m_Record.m_nWin = won ? 1 : 0;
    // A won challenge pays from the client's generator as from our copy's; the record
    // pays the merit too, so no counter message follows it.
    AsTheClientDraws([&] { SendAndApply(result); });
    m_pServer->Say("arena battle against " + std::string(opponent ? opponent->Character.Name : "nobody") + " "
        + (won ? "won" : "lost") + " by " + m_pAccount->Character.Name);
}

// An arena challenge bought, the arena shop refreshed and bought from for
// reputation, and the worship of a ranked player.
void CGameSession::Answer(const CC2S_BuyPvPChallengeCount&)
{
    CPlayer* player = Character();
    if (!player)
        return;
    // Only a challenge used today can be bought back, for the model's price.
    if (player->GetOfflinePvPChallengeCount() == 0 || player->GetDiamond() < CLoopbackGameServer::DAILY_ATTEMPT_DIAMONDS) {
        m_pServer->Say("arena challenge purchase refused: " + std::to_string(player->GetOfflinePvPChallengeCount())
            + " used, " + std::to_string(player->GetDiamond()) + " diamonds");
        return;
    }
    // The record goes out zeroed, carrying neither count nor price. The transcript line reads the
    // values after it has been applied to our copy.
    SendAndApply(Zeroed<CS2C_BuyPvPChallengeCount>());
    m_pServer->Say("arena challenge bought: challenges used " + std::to_string(player->GetOfflinePvPChallengeCount())
        + ", diamonds " + std::to_string(player->GetDiamond()));
}

void CGameSession::Answer(const CC2S_RefreshOfflinePvPShop& request)
{
    CPlayer* player = Character();
    COfflinePvPShop* shop = player ? player->GetPvPStoreData() : nullptr;
    auto answer = Zeroed<CS2C_RefreshOfflinePvPShop>();
    if (!shop) {
        SendRecord(answer);
        return;
    }
    // Taken before the refresh fills the shop, because the cost and the counting below both depend
    // on whether this is a first stocking.
    const bool empty = shop->GetOffers().empty();
    // A request without a price only asks for the offers: a stocked shop is sent as it is.
    if (request.m_nPrice == 0 && !empty) {
        answer.m_nOk = 1;
        SendAndApply(answer, ArenaShopBlock(*shop));
        m_pServer->Say("arena shop offer sent: " + OfferNames(shop->GetOffers()));
        return;
    }
    // The helper gets a callback that can change the shop's refresh count, so treat this as more
    // than a read. It must run before the cost is worked out.
    const unsigned int today = ShopRules::RefreshesToday(
        shop->GetRefreshTimes(), shop->GetLastRefreshTime(), [shop](unsigned short n) { shop->ModifyRefreshTime(n); });
    // The first stocking is free. After that each refresh of the day adds a step: with two already
    // made, the cost is the base price plus twice the step.
    const uint32_t cost = empty ? 0 : ShopRules::ARENA_REFRESH_PRICE + ShopRules::ARENA_REFRESH_PRICE_STEP * today;
    // The offered price must match exactly, so a client showing an outdated cost is refused
    // instead of being charged another amount. An empty shop accepts only a price of 0.
    if (request.m_nPrice != cost || player->GetReputation() < cost) {
        m_pServer->Say("arena shop refresh refused: offered " + std::to_string(request.m_nPrice) + " for a cost of "
            + std::to_string(cost) + " with " + std::to_string(player->GetReputation()) + " reputation");
        SendRecord(answer);
        return;
    }
    // The client receives the resulting offers, not the seed; the seed is named in the transcript.
    // The inner braces end the seeded draws right after the refresh.
    const uint32_t seed = m_pServer->NextSeed();
    {
        CSeededDraws seeded(seed);
        shop->Refresh();
    }
    // The free stocking is not counted, so the first paid refresh still costs the base price.
    if (!empty)
        shop->ModifyRefreshTime(1);
    DropModelLines();
    answer.m_nOk = 1;
    // This is the amount spent, not the reputation left.
    answer.m_nReputation = cost;
    SendAndApply(answer, ArenaShopBlock(*shop));
    m_pServer->Say("arena shop refresh, seed " + std::to_string(seed) + ", " + std::to_string(cost)
        + " reputation: " + OfferNames(shop->GetOffers()));
}

void CGameSession::Answer(const CC2S_OfflinePvPShopBuySingle& request)
{
    CPlayer* player = Character();
    COfflinePvPShop* shop = player ? player->GetPvPStoreData() : nullptr;
    const std::string what = "arena shop purchase of item " + std::to_string(request.m_nTemplateID);
    const Commodity* offer = shop ? FindFirstOffer(shop->GetOffers(), request.m_nTemplateID) : nullptr;
    // The price is the offer's, never the request's.
    std::string refusal;
    // The missing offer is tested first because the later branches read its price. Bag room comes
    // last, since that check writes its own transcript line and is only worth asking for an
    // otherwise valid purchase.
    if (!offer)
        refusal = "not on offer";
    else if (request.m_nPrice != offer->m_nPrice)
        refusal = "offered " + std::to_string(request.m_nPrice) + " for a price of " + std::to_string(offer->m_nPrice);
    else if (player->GetReputation() < offer->m_nPrice)
        refusal = std::to_string(player->GetReputation()) + " reputation";
    else if (!HasBagRoom("arena shop purchase"))
        refusal = "no room";
    if (!refusal.empty()) {
        m_pServer->Say(what + " refused: " + refusal);
        SendRecord(Zeroed<CS2C_OfflinePvPShopBuySingle>());
        return;
    }
    // Copied before the purchase, because offer points into the shop's own list, which buying may
    // change.
    const uint32_t price = offer->m_nPrice;
    CReference<CProp> item = shop->BuySingle(request.m_nTemplateID);
    DropModelLines();
    if (item)
        GiveItems({ item }, "arena shop");
    auto answer = Zeroed<CS2C_OfflinePvPShopBuySingle>();
    answer.m_nOk = 1;
    answer.m_nReputation = price;
    // Packed after the purchase, so the block shows the shop with the sale made. The items were
    // already sent by then.
    SendAndApply(answer, ArenaShopBlock(*shop));
    m_pServer->Say(what + ": bought for " + std::to_string(price) + " reputation, "
        + std::to_string(player->GetReputation()) + " left");
}

void CGameSession::Answer(const CC2S_Chongbai& request)
{
    CPlayer* player = Character();
    if (!player)
        return;
    const uint32_t id = request.m_nPlayerID;
    CLoopbackGameServer::SAccount* target = m_pServer->AccountByPlayerID(id);
    // A few a day, each of another ranked player once.
    bool again = false;
    // Bounded by both the count and the number of id slots, so a count above the slots cannot read
    // past them.
    for (uint8_t i = 0; i < player->GetChongbaiCount() && i < CPlayer::WORSHIP_IDS; ++i)
        again = again || player->GetChongbaiPlayerID(i) == id;
    // An unknown id, the own character, a repeat and a full list of ids are all refused alike.
    if (!target || target == m_pAccount || again || player->GetChongbaiCount() >= CPlayer::WORSHIP_IDS) {
        m_pServer->Say("worship of player " + std::to_string(id) + " refused");
        Refuse(CC2S_Chongbai::GetTypeID());
        return;
    }
    auto answer = Zeroed<CS2C_Chongbai>();
    answer.m_nPlayerID = id;
    SendAndApply(answer);
    m_pServer->Say("worshipped " + target->Character.Name + ": worships today "
        + std::to_string(player->GetChongbaiCount()));
}

void CGameSession::Answer(const CC2S_PlayerTiankongtaRanking& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    // Sorted here instead of through RankedCharacters, because the order is by highest floor, not
    // by combat power. Ties keep the server's order.
    std::vector<CLoopbackGameServer::SAccount*> ranked = m_pServer->Characters();
    std::stable_sort(ranked.begin(), ranked.end(), [](auto* a, auto* b) {
        return a->Player->GetTiankongtaMaxLevel() > b->Player->GetTiankongtaMaxLevel();
    });
    // The smallest of three limits: asking for 100 among 12 characters gives 12, among 50 gives
    // 30, and asking for 5 among 50 gives 5.
    const size_t n = std::min<size_t>(ranked.size(), std::min<size_t>(request.m_nCount, MAX_LIST));
    CBufFile body;
    body.Write(static_cast<uint16_t>(n));
    std::string names;
    for (size_t i = 0; i < n; ++i) {
        WriteInfo(body, *ranked[i]->Player);
        // The tail is the floor reached; the place is not sent and follows only from the position
        // in the list.
        body.Write<uint16_t>(static_cast<uint16_t>(ranked[i]->Player->GetTiankongtaMaxLevel()));
        names += (names.empty() ? "" : ", ") + ranked[i]->Character.Name + " floor "
            + std::to_string(ranked[i]->Player->GetTiankongtaMaxLevel());
    }
    DropModelLines();
    auto answer = Zeroed<CS2C_PlayerTiankongtaRanking>();
    answer.m_nResult = 1;
    SendRecord(answer, Bytes(body));
    m_pServer->Say("sky tower ranking: " + (names.empty() ? std::string("nobody") : names));
}
