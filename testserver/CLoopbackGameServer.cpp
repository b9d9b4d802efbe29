#include "testserver/CLoopbackGameServer.h"

#include "CommonFile/CLockGuard.h"
#include "CommonFile/CPackageReassembler.h"
#include "data/LocalTime.h"
#include "model/CPlayer.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ArenaMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/ExchangeMessages.h"
#include "protocol/ForgeMessages.h"
#include "protocol/ItemMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/FixedText.h"
#include "protocol/GuildMessages.h"
#include "protocol/MailMessages.h"
#include "protocol/OptionMessages.h"
#include "protocol/PetMessages.h"
#include "protocol/ResearchMessages.h"
#include "protocol/SPlayerCreateContext.h"
#include "protocol/SkillMessages.h"
#include "protocol/SocialMessages.h"
#include "protocol/ShopMessages.h"
#include "testserver/ServerMessage.h"
#include "protocol/SceneBattleMessages.h"
#include "testserver/CGameSession.h"
#include "testserver/CWelfareDesk.h"

#include <vector>

namespace {

// Every request type id lies below this.
constexpr unsigned short REQUEST_TYPES = 100;
// The resident character; its id lies below those given to new characters.
constexpr uint32_t RESIDENT_ID = 900;
constexpr uint16_t RESIDENT_WORK = 3;
const char* const RESIDENT_NAME = "Mira";

} // namespace

CLoopbackGameServer::CLoopbackGameServer(std::ostream& transcript)
    : CPackageConnListener(REQUEST_TYPES)
    , m_Transcript(transcript)
{
    RegisterPackageFunc<CC2S_Login>(static_cast<PackageFunc>(&CGameSession::OnLogin));
    RegisterPackageFunc<CC2S_CreateCharacter>(static_cast<PackageFunc>(&CGameSession::OnCreateCharacter));
    RegisterPackageFunc<CC2S_Equip>(static_cast<PackageFunc>(&CGameSession::OnEquip));
    RegisterPackageFunc<CC2S_GuajiOption>(static_cast<PackageFunc>(&CGameSession::OnIdleOptions));
    RegisterPackageFunc<CC2S_BatchSellProp>(static_cast<PackageFunc>(&CGameSession::OnBatchSell));
    RegisterPackageFunc<CC2S_ExtendEquipmentInventory>(
        static_cast<PackageFunc>(&CGameSession::OnExtendInventory));
    RegisterPackageFunc<CC2S_Compose>(static_cast<PackageFunc>(&CGameSession::OnCompose));
    RegisterPackageFunc<CC2S_SelectGem>(static_cast<PackageFunc>(&CGameSession::OnSelectGem));
    RegisterPackageFunc<CC2S_TakeOffGem>(static_cast<PackageFunc>(&CGameSession::OnTakeOffGem));
    RegisterPackageFunc<CC2S_OpenHole>(static_cast<PackageFunc>(&CGameSession::OnOpenHole));
    RegisterPackageFunc<CC2S_ArtifactDevour>(static_cast<PackageFunc>(&CGameSession::OnArtifactDevour));
    RegisterPackageFunc<CC2S_ArtifactFuse>(static_cast<PackageFunc>(&CGameSession::OnArtifactFuse));
    RegisterPackageFunc<CC2S_AttributeChange>(static_cast<PackageFunc>(&CGameSession::OnAttributeChange));
    RegisterPackageFunc<CC2S_EnterScene>(static_cast<PackageFunc>(&CGameSession::OnEnterScene));
    RegisterPackageFunc<CC2S_StartBossChallenge>(static_cast<PackageFunc>(&CGameSession::OnBossChallenge));
    RegisterPackageFunc<CC2S_BuyBossChallengeCount>(
        static_cast<PackageFunc>(&CGameSession::OnBuyBossChallenge));
    RegisterPackageFunc<CC2S_StartTiankongtaBattle>(static_cast<PackageFunc>(&CGameSession::OnTowerBattle));
    RegisterPackageFunc<CC2S_StartTiankongtaSaodang>(static_cast<PackageFunc>(&CGameSession::OnTowerSweep));
    RegisterPackageFunc<CC2S_StartDailyBattle>(static_cast<PackageFunc>(&CGameSession::OnDailyBattle));
    RegisterPackageFunc<CC2S_BuyDailyBattleCount>(static_cast<PackageFunc>(&CGameSession::OnBuyDailyBattle));
    RegisterPackageFunc<CC2S_QifuLuckyDrawOne>(static_cast<PackageFunc>(&CGameSession::OnPrayOne));
    RegisterPackageFunc<CC2S_QifuLuckyDrawTen>(static_cast<PackageFunc>(&CGameSession::OnPrayTen));
    RegisterPackageFunc<CC2S_Achievementduihuan>(
        static_cast<PackageFunc>(&CGameSession::OnPromoteAchievement));
    RegisterPackageFunc<CC2S_Militaryduihuan>(static_cast<PackageFunc>(&CGameSession::OnPromoteMilitary));
    RegisterPackageFunc<CC2S_VIPduihuan>(static_cast<PackageFunc>(&CGameSession::OnPromoteVip));
    RegisterPackageFunc<CC2S_ChangeOnceProperty>(static_cast<PackageFunc>(&CGameSession::OnFirstVisit));
    RegisterPackageFunc<CC2S_GetRelationPlayers>(static_cast<PackageFunc>(&CGameSession::OnGetRelationPlayers));
    RegisterPackageFunc<CC2S_AddRelationPlayer>(static_cast<PackageFunc>(&CGameSession::OnAddRelationPlayer));
    RegisterPackageFunc<CC2S_DeleteRelationPlayer>(
        static_cast<PackageFunc>(&CGameSession::OnDeleteRelationPlayer));
    RegisterPackageFunc<CC2S_GetPlayerInfoByID>(static_cast<PackageFunc>(&CGameSession::OnPlayerInfoByID));
    RegisterPackageFunc<CC2S_GetPlayerInfoByName>(static_cast<PackageFunc>(&CGameSession::OnPlayerInfoByName));
    RegisterPackageFunc<CC2S_ReceiveWelfare>(static_cast<PackageFunc>(&CGameSession::OnReceiveWelfare));
    RegisterPackageFunc<CC2S_RefreshLimitSale>(static_cast<PackageFunc>(&CGameSession::OnRefreshLimitSale));
    RegisterPackageFunc<CC2S_BuyLimitSale>(static_cast<PackageFunc>(&CGameSession::OnBuyLimitSale));
    RegisterPackageFunc<CC2S_GetRechargePlayerRanking>(
        static_cast<PackageFunc>(&CGameSession::OnGetRechargePlayerRanking));
    RegisterPackageFunc<CC2S_RefreshShop>(static_cast<PackageFunc>(&CGameSession::OnRefreshShop));
    RegisterPackageFunc<CC2S_StoreBuySingleproduct>(static_cast<PackageFunc>(&CGameSession::OnStoreBuySingle));
    RegisterPackageFunc<CC2S_StoreBuyCailiao>(static_cast<PackageFunc>(&CGameSession::OnStoreBuyCailiao));
    RegisterPackageFunc<CC2S_StoreBuyAll>(static_cast<PackageFunc>(&CGameSession::OnStoreBuyAll));
    RegisterPackageFunc<CC2S_SendTextMsg>(static_cast<PackageFunc>(&CGameSession::OnSendTextMsg));
    // The forge.
    RegisterPackageFunc<CC2S_Strengthen>(static_cast<PackageFunc>(&CGameSession::OnStrengthen));
    RegisterPackageFunc<CC2S_Decompose>(static_cast<PackageFunc>(&CGameSession::OnDecompose));
    RegisterPackageFunc<CC2S_Foster>(static_cast<PackageFunc>(&CGameSession::OnFoster));
    RegisterPackageFunc<CC2S_SummonPet>(static_cast<PackageFunc>(&CGameSession::OnSummonPet));
    RegisterPackageFunc<CC2S_UnSummonPet>(static_cast<PackageFunc>(&CGameSession::OnUnSummonPet));
    RegisterPackageFunc<CC2S_SelectSkill>(static_cast<PackageFunc>(&CGameSession::OnSelectSkill));
    RegisterPackageFunc<CC2S_FosterPet>(static_cast<PackageFunc>(&CGameSession::OnFosterPet));
    RegisterPackageFunc<CC2S_FosterPetConfirm>(static_cast<PackageFunc>(&CGameSession::OnFosterPetConfirm));
    RegisterPackageFunc<CC2S_Hufuduihuan>(static_cast<PackageFunc>(&CGameSession::OnAmuletExchange));
    RegisterPackageFunc<CC2S_NewResearch>(static_cast<PackageFunc>(&CGameSession::OnNewResearch));
    RegisterPackageFunc<CC2S_ResearchOperation>(static_cast<PackageFunc>(&CGameSession::OnResearchOperation));
    // The mail, the ranking and the arena.
    RegisterPackageFunc<CC2S_ReceiveOrDeleteEmail>(static_cast<PackageFunc>(&CGameSession::OnReceiveOrDeleteEmail));
    RegisterPackageFunc<CC2S_GetPlayerRankingList>(static_cast<PackageFunc>(&CGameSession::OnGetPlayerRankingList));
    RegisterPackageFunc<CC2S_OfflinePvPRankingList>(
        static_cast<PackageFunc>(&CGameSession::OnOfflinePvPRankingList));
    RegisterPackageFunc<CC2S_RefreshPvPPlayer>(static_cast<PackageFunc>(&CGameSession::OnRefreshPvPPlayer));
    RegisterPackageFunc<CC2S_StartOfflinePvP>(static_cast<PackageFunc>(&CGameSession::OnStartOfflinePvP));
    RegisterPackageFunc<CC2S_RankingConsortia>(static_cast<PackageFunc>(&CGameSession::OnGuildList));
    RegisterPackageFunc<CC2S_JoinConsortia>(static_cast<PackageFunc>(&CGameSession::OnJoinGuild));
    RegisterPackageFunc<CC2S_JoinConsortia2>(static_cast<PackageFunc>(&CGameSession::OnJoinGuild));
    RegisterPackageFunc<CC2S_QueryConsortiaByID>(static_cast<PackageFunc>(&CGameSession::OnGuildByID));
    RegisterPackageFunc<CC2S_QueryConsortia>(static_cast<PackageFunc>(&CGameSession::OnGuildSearch));
    RegisterPackageFunc<CC2S_ConsortiaSign>(static_cast<PackageFunc>(&CGameSession::OnGuildSign));
    RegisterPackageFunc<CC2S_CreateConsortia>(static_cast<PackageFunc>(&CGameSession::OnFoundGuild));
    RegisterPackageFunc<CC2S_QuitConsortia>(static_cast<PackageFunc>(&CGameSession::OnQuitGuild));
    RegisterPackageFunc<CC2S_DissolutionConsortia>(static_cast<PackageFunc>(&CGameSession::OnDissolveGuild));
    RegisterPackageFunc<CC2S_RefreshConsortiaShop>(static_cast<PackageFunc>(&CGameSession::OnGuildShopRefresh));
    RegisterPackageFunc<CC2S_ConsortiaBuySingle>(static_cast<PackageFunc>(&CGameSession::OnGuildShopBuy));
    CWelfareDesk::OpenActivities(GetLocalTime());
}

CLoopbackGameServer::SAccount::SAccount() = default;
CLoopbackGameServer::SAccount::~SAccount() = default;
CLoopbackGameServer::SAccount::SAccount(SAccount&&) noexcept = default;

CPackageConnHandler* CLoopbackGameServer::CreateHandler(IConnection* c)
{
    return new CGameSession(this, c);
}

void CLoopbackGameServer::HandlePackage(CPackageConnHandler* h, const char* data, int len)
{
    const unsigned int length = CPackageReassembler::ReadU16(data);
    const auto type = static_cast<unsigned short>(length > 1 ? CPackageReassembler::ReadU16(data + 2) : 0);
    if (length > 1 && GetPackageFunc(type) == nullptr)
        static_cast<CGameSession*>(h)->OnOtherRequest(type);
    CPackageConnListener::HandlePackage(h, data, len);
}

void CLoopbackGameServer::Advance(uint32_t ms)
{
    const CLockGuard guard(*this);
    m_nNow += ms;
    // A copy: a session may end while it is told.
    const std::vector<CGameSession*> sessions(m_Sessions.begin(), m_Sessions.end());
    for (CGameSession* session : sessions)
        if (m_Sessions.count(session) != 0)
            session->OnTime(m_nNow);
}

std::vector<const CPlayer*> CLoopbackGameServer::GetPlayers() const
{
    std::vector<const CPlayer*> players;
    for (const auto& entry : m_Accounts)
        if (entry.second.Player)
            players.push_back(entry.second.Player.get());
    return players;
}

CLoopbackGameServer::SAccount& CLoopbackGameServer::AccountFor(const std::string& name)
{
    SAccount& account = m_Accounts[name];
    if (account.Key == 0)
        account.Key = m_nNextKey++;
    return account;
}

CLoopbackGameServer::SAccount* CLoopbackGameServer::AccountByKey(uint64_t key)
{
    for (auto& entry : m_Accounts)
        if (entry.second.Key == key)
            return &entry.second;
    return nullptr;
}

CLoopbackGameServer::SAccount& CLoopbackGameServer::Resident()
{
    if (!m_Resident.HasCharacter) {
        m_Resident.HasCharacter = true;
        m_Resident.Character.PlayerID = RESIDENT_ID;
        m_Resident.Character.WorkID = RESIDENT_WORK;
        m_Resident.Character.Name = RESIDENT_NAME;
        SPlayerCreateContext context;
        context.m_nPlayerID = RESIDENT_ID;
        SetFixedText(context.m_szName, RESIDENT_NAME);
        context.m_nWorkID = RESIDENT_WORK;
        m_Resident.Player = std::make_unique<CPlayer>(nullptr);
        m_Resident.Player->Init(context);
        DropModelLines();
    }
    return m_Resident;
}

CLoopbackGameServer::SAccount* CLoopbackGameServer::AccountByCharacterName(const std::string& name)
{
    for (auto& entry : m_Accounts)
        if (entry.second.HasCharacter && entry.second.Player && entry.second.Character.Name == name)
            return &entry.second;
    SAccount& resident = Resident();
    return resident.Character.Name == name ? &resident : nullptr;
}

CLoopbackGameServer::SAccount* CLoopbackGameServer::AccountByPlayerID(uint32_t id)
{
    for (auto& entry : m_Accounts)
        if (entry.second.HasCharacter && entry.second.Player && entry.second.Character.PlayerID == id)
            return &entry.second;
    SAccount& resident = Resident();
    return resident.Character.PlayerID == id ? &resident : nullptr;
}

std::vector<CLoopbackGameServer::SAccount*> CLoopbackGameServer::Characters()
{
    std::vector<SAccount*> accounts;
    for (auto& entry : m_Accounts)
        if (entry.second.HasCharacter && entry.second.Player)
            accounts.push_back(&entry.second);
    accounts.push_back(&Resident());
    return accounts;
}

void CLoopbackGameServer::Say(const std::string& line)
{
    m_Transcript << "server: " << line << std::endl;
}

uint32_t CLoopbackGameServer::NextSeed()
{
    // A fresh seed per battle; the sequence is fixed so runs can be compared.
    m_nSeedState = m_nSeedState * 1664525u + 1013904223u;
    return m_nSeedState;
}
