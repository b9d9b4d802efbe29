// The session's answers to the guild screens: the guild list, joining, the guild by id
// and by name, the daily sign-in, founding, leaving and dissolving, the guild shop's
// refresh and purchase. The guilds live in the server's guild hall;
// the character's membership in our copy of it, to which each answer is applied as
// the client applies it. What a request claims (a price, a table value) is not trusted.
#include "testserver/CGameSession.h"

#include "CommonFile/CBufFile.h"
#include "data/CFormula.h"
#include "model/CConsortia.h"
#include "model/CPlayer.h"
#include "model/CPropTemplate.h"
#include "model/CSeededDraws.h"
#include "model/ConsortiaPlayerData.h"
#include "model/ShopBlock.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/FixedText.h"
#include "protocol/GenericMessages.h"
#include "protocol/GuildMessages.h"
#include "testserver/CGuildHall.h"
#include "model/ShopRules.h"

#include <algorithm>
#include <string>

namespace {

// What founding a guild costs.
constexpr int FOUNDING_PRICE = 10000;
// The longest list a request gets, whatever count it asks for.
constexpr size_t MAX_LISTED = 30;

std::string Population(const CGuildHall::SGuild& guild)
{
    return std::to_string(guild.Members.size()) + "/" + std::to_string(CGuildHall::MemberLimit(guild));
}

CS2C_ResponseMsg Response(unsigned short request, bool ok)
{
    auto answer = Zeroed<CS2C_ResponseMsg>();
    answer.m_nRequestType = request;
    answer.m_nOk = ok ? 1 : 0;
    return answer;
}

} // namespace

CGuildHall::SGuild* CGameSession::CharacterGuild() const
{
    CPlayer* player = Character();
    return player && player->GetConsortiaID() != 0 ? m_pServer->Guilds().ByID(player->GetConsortiaID()) : nullptr;
}

void CGameSession::GiveStartLevel()
{
    CPlayer* player = Character();
    const SLevelData* row = CFormula::Inst().GetLevelDataByLevel(m_pServer->GetStartLevel());
    if (!player || !row || row->Level <= player->GetLevel() || row->Experience <= player->GetExp())
        return;
    auto exp = Zeroed<CS2C_ModifyExp>();
    exp.m_nDelta = static_cast<int>(row->Experience - player->GetExp());
    SendAndApply(exp);
    m_pServer->Say("started " + player->GetPlayerName() + " at level " + std::to_string(player->GetLevel()));
}

// The guild screens' requests: the guild list, joining from the list or from a
// search, the character's guild by id, a guild by name, the daily sign-in, founding a
// guild, leaving it and the chairman's dissolving it. Decided on the server's guild hall and this server's copy of the
// character, to which each answer is applied by the client's own handler.
void CGameSession::Answer(const CC2S_RankingConsortia& request)
{
    const size_t count = std::min<size_t>(request.m_nCount, MAX_LISTED);
    CBufFile tail;
    m_pServer->Guilds().WriteList(tail, count);
    m_pServer->Say("guild list: " + m_pServer->Guilds().ListNames(count));
    SendRecord(Response(CC2S_RankingConsortia::GetTypeID(), true), Bytes(tail));
}

// Both joins carry the guild id alone: from the list, or from a guild found by name.
void CGameSession::Answer(const CC2S_JoinConsortia& request)
{
    JoinGuild(CC2S_JoinConsortia::GetTypeID(), request.m_nConsortiaID);
}

void CGameSession::Answer(const CC2S_JoinConsortia2& request)
{
    JoinGuild(CC2S_JoinConsortia2::GetTypeID(), request.m_nConsortiaID);
}

void CGameSession::JoinGuild(unsigned short request, unsigned int guildID)
{
    CPlayer* player = Character();
    CGuildHall::SGuild* guild = m_pServer->Guilds().ByID(guildID);
    std::string why;
    if (!player || !guild)
        why = "no such guild";
    else if (player->GetConsortiaID() != 0)
        why = "already in a guild";
    else if (guild->Members.size() >= CGuildHall::MemberLimit(*guild))
        why = guild->Name + " is full";
    else if (player->GetZhanli() < guild->MinFightingForce)
        why = "combat power below " + std::to_string(guild->MinFightingForce);
    if (!why.empty()) {
        m_pServer->Say("guild join refused: " + why);
        SendRecord(Response(request, false));
        return;
    }
    ConsortiaPlayerData member;
    player->ToConsortiaPlayerData(member);
    member.m_nContribution = 0;
    guild->Members.push_back(member);
    m_pServer->Say("guild join: " + player->GetPlayerName() + " joined " + guild->Name + " (" + Population(*guild)
        + ")");
    CBufFile block;
    CGuildHall::WriteBlock(block, *guild);
    SendAndApply(Response(request, true), Bytes(block));
}

void CGameSession::Answer(const CC2S_QueryConsortiaByID& request)
{
    CGuildHall::SGuild* guild = CharacterGuild();
    // Only the character's own guild is handed out whole.
    if (!guild || guild->ID != request.m_nConsortiaID) {
        m_pServer->Say("guild by id: not the character's guild");
        SendRecord(Response(CC2S_QueryConsortiaByID::GetTypeID(), false));
        return;
    }
    CBufFile block;
    CGuildHall::WriteBlock(block, *guild);
    m_pServer->Say("guild by id: " + guild->Name);
    SendAndApply(Response(CC2S_QueryConsortiaByID::GetTypeID(), true), Bytes(block));
}

void CGameSession::Answer(const CC2S_QueryConsortia& request)
{
    // The name is a key to look up, nothing more.
    const std::string name = GetFixedText(request.m_szName);
    const CGuildHall::SGuild* guild = m_pServer->Guilds().ByName(name);
    m_pServer->Say("guild search: " + name + (guild ? "" : ": none"));
    if (!guild) {
        SendRecord(Response(CC2S_QueryConsortia::GetTypeID(), false));
        return;
    }
    CBufFile block;
    CGuildHall::WriteBlock(block, *guild);
    SendRecord(Response(CC2S_QueryConsortia::GetTypeID(), true), Bytes(block));
}

void CGameSession::Answer(const CC2S_ConsortiaSign& request)
{
    CPlayer* player = Character();
    CGuildHall::SGuild* guild = CharacterGuild();
    auto answer = Zeroed<CS2C_ConsortiaSign>();
    const SConsortia* row = guild ? CFormula::Inst().GetConsortiaData(guild->Level) : nullptr;
    if (!guild || guild->ID != request.m_nConsortiaID || !row) {
        m_pServer->Say("guild sign-in refused: not in that guild");
        SendRecord(answer);
        return;
    }
    answer.m_nOk = 1;
    const uint64_t today = m_pServer->Today();
    auto signedOn = guild->SignedOn.find(player->GetPlayerID());
    if (signedOn != guild->SignedOn.end() && signedOn->second == today) {
        m_pServer->Say("guild sign-in: " + player->GetPlayerName() + " already signed in today");
        answer.m_nState = 2;
        SendAndApply(answer);
        return;
    }
    guild->SignedOn[player->GetPlayerID()] = today;
    // This server's rule, from its own table: the level's first value is the guild's
    // experience, its third the member's contribution.
    const int exp = row->SignIn1;
    const unsigned int contribution = row->SignIn3;
    guild->Exp += static_cast<uint32_t>(exp);
    for (const SConsortia* next = CFormula::Inst().GetConsortiaData(static_cast<unsigned char>(guild->Level + 1));
         next && guild->Exp >= next->ExpRequired;
         next = CFormula::Inst().GetConsortiaData(static_cast<unsigned char>(guild->Level + 1)))
        ++guild->Level;
    for (ConsortiaPlayerData& member : guild->Members)
        if (member.m_Info.m_nPlayerID == player->GetPlayerID())
            member.m_nContribution += contribution;
    answer.m_nState = 1;
    answer.m_nLevel = guild->Level;
    answer.m_nExp = exp;
    answer.m_nContribution = contribution;
    m_pServer->Say("guild sign-in: " + player->GetPlayerName() + " +" + std::to_string(exp) + " experience, +"
        + std::to_string(contribution) + " contribution; " + guild->Name + " level "
        + std::to_string(guild->Level) + " experience " + std::to_string(guild->Exp));
    SendAndApply(answer);
    // The guild page redraws on the guild's change; the experience is counted already.
    auto change = Zeroed<CS2C_ConsortiaChange>();
    change.m_nPlayerID = static_cast<int>(player->GetPlayerID());
    change.m_nLevel = guild->Level;
    change.m_nContribution = contribution;
    change.m_nKind = 3;
    SendAndApply(change);
}

void CGameSession::Answer(const CC2S_CreateConsortia& request)
{
    CPlayer* player = Character();
    const std::string name = GetFixedText(request.m_szName);
    auto answer = Zeroed<CS2C_CreateConsortia>();
    std::string why;
    if (!player)
        why = "no character";
    else if (player->GetConsortiaID() != 0) {
        why = "already in a guild";
        answer.m_nReason = 1;
    } else if (name.empty() || m_pServer->Guilds().ByName(name))
        why = "the name is empty or taken";
    else if (player->GetMoney() < static_cast<uint32_t>(FOUNDING_PRICE))
        why = "not enough money";
    if (!why.empty()) {
        m_pServer->Say("guild founding refused: " + why);
        SendRecord(answer);
        return;
    }
    auto money = Zeroed<CS2C_ModifyMoney>();
    money.m_nDelta = -FOUNDING_PRICE;
    SendAndApply(money);
    ConsortiaPlayerData founder;
    player->ToConsortiaPlayerData(founder);
    founder.m_nContribution = 0;
    CGuildHall::SGuild& guild = m_pServer->Guilds().Found(name, founder, "2026-12-27");
    m_pServer->Say("guild founded: " + name + " by " + player->GetPlayerName());
    answer.m_nConsortiaID = guild.ID;
    answer.m_nOk = 1;
    CBufFile block;
    CGuildHall::WriteBlock(block, guild);
    SendAndApply(answer, Bytes(block));
}

void CGameSession::Answer(const CC2S_QuitConsortia& request)
{
    CPlayer* player = Character();
    CGuildHall::SGuild* guild = CharacterGuild();
    // A chairman with members hands the guild over first; alone, leaving dissolves it.
    if (!guild || guild->ID != request.m_nConsortiaID
        || (guild->ChairmanID == player->GetPlayerID() && guild->Members.size() > 1)) {
        m_pServer->Say("guild quit refused");
        SendRecord(Response(CC2S_QuitConsortia::GetTypeID(), false));
        return;
    }
    const std::string name = guild->Name;
    if (guild->Members.size() == 1) {
        m_pServer->Guilds().Dissolve(guild->ID);
    } else {
        auto& members = guild->Members;
        members.erase(std::remove_if(members.begin(), members.end(),
                          [player](const ConsortiaPlayerData& m) { return m.m_Info.m_nPlayerID == player->GetPlayerID(); }),
            members.end());
        if (guild->ViceChairmanID == player->GetPlayerID())
            guild->ViceChairmanID = 0;
    }
    m_pServer->Say("guild quit: " + player->GetPlayerName() + " left " + name);
    SendAndApply(Response(CC2S_QuitConsortia::GetTypeID(), true));
}

void CGameSession::Answer(const CC2S_DissolutionConsortia& request)
{
    CPlayer* player = Character();
    CGuildHall::SGuild* guild = CharacterGuild();
    // Only the chairman dissolves, and only the guild the character is in.
    if (!guild || guild->ID != request.m_nConsortiaID || guild->ChairmanID != player->GetPlayerID()) {
        m_pServer->Say("guild dissolution refused");
        SendRecord(Response(CC2S_DissolutionConsortia::GetTypeID(), false));
        return;
    }
    const std::string name = guild->Name;
    m_pServer->Guilds().Dissolve(guild->ID);
    m_pServer->Say("guild dissolved: " + name + " by " + player->GetPlayerName());
    SendAndApply(Response(CC2S_DissolutionConsortia::GetTypeID(), true));
}

bool CGameSession::ForgetGuildShopRefreshes(CPlayer& player)
{
    CConsortia* guild = player.GetConsortia();
    if (!guild || guild->GetShopRefreshTimes() == 0)
        return false;
    guild->ModifyRefreshTime(static_cast<unsigned short>(0u - guild->GetShopRefreshTimes()));
    return true;
}

// The guild shop: the offer (stocked for free when empty), a paid refresh at this
// server's price for the day and a purchase at the offer's price, for contribution.
void CGameSession::Answer(const CC2S_RefreshConsortiaShop& request)
{
    CPlayer* player = Character();
    CConsortia* guild = player ? player->GetConsortia() : nullptr;
    auto answer = Zeroed<CS2C_RefreshConsortiaShop>();
    if (!guild) {
        m_pServer->Say("guild shop refresh refused: not in a guild");
        SendRecord(answer);
        return;
    }
    const std::string who = " for " + player->GetPlayerName();
    const bool empty = guild->GetShopOffers().empty();
    // A request without a cost only asks for the offer: a stocked shop is sent as it is.
    if (request.m_nPrice == 0 && !empty) {
        answer.m_nOk = 1;
        SendAndApply(answer, GuildShopBlock(*guild));
        m_pServer->Say("guild shop offer sent" + who + ": " + OfferNames(guild->GetShopOffers()));
        return;
    }
    // An empty shop is stocked for free; a paid refresh costs what this server's count
    // of the day's refreshes says, and the client must have been shown that cost.
    const unsigned int today = ShopRules::RefreshesToday(guild->GetShopRefreshTimes(),
        guild->GetShopLastRefreshTime(), [guild](unsigned short n) { guild->ModifyRefreshTime(n); });
    const uint32_t cost
        = empty ? 0 : ShopRules::CONSORTIA_REFRESH_COST + ShopRules::CONSORTIA_REFRESH_COST_STEP * today;
    std::string refusal;
    if (request.m_nPrice != cost)
        refusal = "offered " + std::to_string(request.m_nPrice) + " for a cost of " + std::to_string(cost);
    else if (player->GetContribution() < cost)
        refusal = std::to_string(player->GetContribution()) + " contribution for a cost of " + std::to_string(cost);
    if (!refusal.empty()) {
        m_pServer->Say("guild shop refresh" + who + " refused: " + refusal);
        SendRecord(answer);
        return;
    }
    const uint32_t seed = m_pServer->NextSeed();
    {
        CSeededDraws seeded(seed);
        guild->RefreshWuping();
    }
    // The stocking of an empty shop is not one of the day's paid refreshes.
    if (empty)
        guild->ModifyRefreshTime(static_cast<unsigned short>(0u - 1u));
    DropModelLines();
    answer.m_nOk = 1;
    answer.m_nContribution = cost;
    SendAndApply(answer, GuildShopBlock(*guild));
    m_pServer->Say("guild shop refresh" + who + ", seed " + std::to_string(seed) + ", " + std::to_string(cost)
        + " contribution: " + OfferNames(guild->GetShopOffers()));
}

void CGameSession::Answer(const CC2S_ConsortiaBuySingle& request)
{
    CPlayer* player = Character();
    CConsortia* guild = player ? player->GetConsortia() : nullptr;
    const std::string what = "guild shop purchase of item " + std::to_string(request.m_nTemplateID)
        + (player ? " for " + player->GetPlayerName() : std::string());
    // The price is the offer's, never the request's. The answer has no refusal: a
    // refused purchase gets none.
    const Commodity* offer = guild ? FindFirstOffer(guild->GetShopOffers(), request.m_nTemplateID) : nullptr;
    std::string refusal;
    if (!offer)
        refusal = "not on offer";
    else if (request.m_nPrice != offer->m_nPrice)
        refusal = "offered " + std::to_string(request.m_nPrice) + " for a price of " + std::to_string(offer->m_nPrice);
    else if (player->GetContribution() < offer->m_nPrice)
        refusal = std::to_string(player->GetContribution()) + " contribution";
    CReference<CProp> item;
    if (refusal.empty()) {
        CPropTemplate* t = CPropTemplate::GetTemplateByID(request.m_nTemplateID);
        item = CReference<CProp>(t ? t->CreateProp() : nullptr);
        if (!item || !player->PickUpProp(item, true))
            refusal = "no room";
    }
    if (!refusal.empty()) {
        DropModelLines();
        m_pServer->Say(what + " refused: " + refusal);
        return;
    }
    const uint32_t price = offer->m_nPrice;
    guild->BuySingle(request.m_nTemplateID);
    DropModelLines();
    GiveItems({ item }, "guild shop");
    auto answer = Zeroed<CS2C_ConsortiaBuySingle>();
    answer.m_nContribution = price;
    SendAndApply(answer, GuildShopBlock(*guild));
    m_pServer->Say(what + ": bought for " + std::to_string(price) + " contribution, "
        + std::to_string(player->GetContribution()) + " left");
}

std::string CGameSession::GuildShopBlock(const CConsortia& guild)
{
    CBufFile block;
    guild.PackConsortiaShopData(block);
    return Bytes(block);
}

CGuildHall::SGuild* CGameSession::OfficerGuild(uint32_t guildID, bool chairmanOnly, const char* what)
{
    CPlayer* player = Character();
    CGuildHall::SGuild* guild = CharacterGuild();
    const uint32_t id = player ? player->GetPlayerID() : 0;
    if (!guild || guild->ID != guildID || (id != guild->ChairmanID && (chairmanOnly || id != guild->ViceChairmanID))) {
        m_pServer->Say(std::string(what) + " refused: not " + (chairmanOnly ? "the chairman" : "an officer") + " of guild "
            + std::to_string(guildID));
        return nullptr;
    }
    return guild;
}

// The officers' requests, checked against the member's rank: a vice-chairman
// appointed and fired, the chairmanship handed over, the minimum combat power set;
// and the guild ranking.
void CGameSession::Answer(const CC2S_AppointmentViceChairman& request)
{
    CGuildHall::SGuild* guild = OfficerGuild(request.m_nConsortiaID, true, "vice-chairman appointment");
    ConsortiaPlayerData* member = guild ? CGuildHall::Member(*guild, request.m_nPlayerID) : nullptr;
    if (!member || request.m_nPlayerID == guild->ChairmanID) {
        if (guild)
            m_pServer->Say("vice-chairman appointment refused: player " + std::to_string(request.m_nPlayerID));
        SendRecord(Response(CC2S_AppointmentViceChairman::GetTypeID(), false));
        return;
    }
    guild->ViceChairmanID = request.m_nPlayerID;
    // The client takes the id from its selected row; our copy has no screen.
    Character()->GetConsortia()->ModifyViceChairmanID(static_cast<int>(request.m_nPlayerID));
    SendAndApply(Response(CC2S_AppointmentViceChairman::GetTypeID(), true));
    m_pServer->Say("vice chairman of " + guild->Name + ": " + member->m_Info.m_strName);
}

void CGameSession::Answer(const CC2S_FiredViceChairman& request)
{
    CGuildHall::SGuild* guild = OfficerGuild(request.m_nConsortiaID, true, "vice-chairman dismissal");
    if (!guild || guild->ViceChairmanID == 0) {
        if (guild)
            m_pServer->Say("vice-chairman dismissal refused: " + guild->Name + " has none");
        SendRecord(Response(CC2S_FiredViceChairman::GetTypeID(), false));
        return;
    }
    guild->ViceChairmanID = 0;
    SendAndApply(Response(CC2S_FiredViceChairman::GetTypeID(), true));
    m_pServer->Say("vice chairman of " + guild->Name + " dismissed");
}

void CGameSession::Answer(const CC2S_TransferConsortia& request)
{
    CGuildHall::SGuild* guild = OfficerGuild(request.m_nConsortiaID, true, "guild transfer");
    ConsortiaPlayerData* member = guild ? CGuildHall::Member(*guild, request.m_nPlayerID) : nullptr;
    if (!member || request.m_nPlayerID == guild->ChairmanID) {
        SendRecord(Response(CC2S_TransferConsortia::GetTypeID(), false));
        return;
    }
    guild->ChairmanID = request.m_nPlayerID;
    if (guild->ViceChairmanID == request.m_nPlayerID)
        guild->ViceChairmanID = 0;
    CBufFile block;
    CGuildHall::WriteBlock(block, *guild);
    SendAndApply(Response(CC2S_TransferConsortia::GetTypeID(), true), Bytes(block));
    m_pServer->Say("guild " + guild->Name + " handed over to " + member->m_Info.m_strName);
}

void CGameSession::Answer(const CC2S_SetMinFightingForce& request)
{
    CGuildHall::SGuild* guild = OfficerGuild(request.m_nConsortiaID, false, "minimum combat power");
    auto answer = Zeroed<CS2C_SetMinFightingForce>();
    answer.m_nMinFightingForce = request.m_nMinFightingForce;
    if (!guild) {
        SendRecord(answer);
        return;
    }
    guild->MinFightingForce = request.m_nMinFightingForce;
    answer.m_nOk = 1;
    SendAndApply(answer);
    m_pServer->Say("minimum combat power of " + guild->Name + ": " + std::to_string(guild->MinFightingForce));
}

void CGameSession::Answer(const CC2S_RankingConsortiaList& request)
{
    const size_t count = std::min<size_t>(request.m_nCount, MAX_LISTED);
    CBufFile tail;
    m_pServer->Guilds().WriteList(tail, count);
    m_pServer->Say("guild ranking: " + m_pServer->Guilds().ListNames(count));
    SendRecord(Response(CC2S_RankingConsortiaList::GetTypeID(), true), Bytes(tail));
}
