// Hands arbitrary bytes to the guild, shop, mail, activity, relation, chat and research
// handlers of a logged-in player. Input: one byte picks the message type, the rest is
// the message after its header, copied the way the connection copies a package. Every
// handler must stay inside the bytes and leave the player usable: its bags consistent,
// its mails no more than the messages, and a further money message applied
// (PlayerInvariants.h).
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "app/CGame.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "engine/CFileUtils.h"
#include "engine/CLogger.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/InputLog.h"
#include "fuzz/PlayerInvariants.h"
#include "model/CPlayer.h"
#include "model/CPropTemplate.h"
#include "model/SPlayerPackData.h"
#include "handlers/CPlayerMessageHandlers.h"
#include "protocol/ActivityMessages.h"
#include "protocol/CPackageCopy.h"
#include "protocol/ChatMessages.h"
#include "protocol/GuildMessages.h"
#include "protocol/MailMessages.h"
#include "protocol/ResearchMessages.h"
#include "protocol/ShopMessages.h"
#include "protocol/SocialMessages.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

void LoadOnce()
{
    static const CTempDir s_Writable;
    static const bool s_Loaded = [] {
        CLogger::Inst().SetEcho(false);
        CFileUtils::Inst().SetSearchRoots({ "assets/" });
        // New mails write the stored settings: not into the source tree.
        CFileUtils::Inst().SetWritablePath(s_Writable.Path());
        CDictionary::Inst().Init();
        CFormula::Inst().Init();
        auto* ore = new CPropTemplate();
        ore->SetBase(1, 0, "Ore", "", "", 0, 99, 2);
        CPropTemplate::AddTemplate(ore);
        return true;
    }();
    (void)s_Loaded;
}

template <class T> void Deliver(CPlayer& player, const uint8_t* body, size_t size)
{
    std::string bytes(4, '\0');
    const uint16_t length = static_cast<uint16_t>(size + 2);
    const uint16_t type = T::GetTypeID();
    std::memcpy(&bytes[0], &length, 2);
    std::memcpy(&bytes[2], &type, 2);
    bytes.append(reinterpret_cast<const char*>(body), size);
    TPackageCopy<T> copy(bytes.data());
    if (bytes.size() >= sizeof(T))
        FuzzAccepted();
    player.OnPackage(&copy.Get());
}

typedef void (*Handler)(CPlayer&, const uint8_t*, size_t);

const Handler HANDLERS[] = {
    &Deliver<CS2C_CreateConsortia>,
    &Deliver<CS2C_ConsortiaSign>,
    &Deliver<CS2C_ConsortiaChange>,
    &Deliver<CS2C_SetMinFightingForce>,
    &Deliver<CS2C_SyncConsortiaBattleData>,
    &Deliver<CS2C_RefreshConsortiaShop>,
    &Deliver<CS2C_ConsortiaBuySingle>,
    &Deliver<CS2C_RefreshShop>,
    &Deliver<CS2C_StoreBuyAll>,
    &Deliver<CS2C_StoreBuySingleproduct>,
    &Deliver<CS2C_StoreBuyCailiao>,
    &Deliver<CS2C_RefreshOfflinePvPShop>,
    &Deliver<CS2C_OfflinePvPShopBuySingle>,
    &Deliver<CS2C_SendEmail>,
    &Deliver<CS2C_ReceiveOrDeleteEmail>,
    &Deliver<CS2C_ReceiveWelfare>,
    &Deliver<CS2C_ActivityResponse>,
    &Deliver<CS2C_RefreshLimitSale>,
    &Deliver<CS2C_BuyLimitSale>,
    &Deliver<CS2C_GetRechargePlayerRanking>,
    &Deliver<CS2C_GetRelationPlayers>,
    &Deliver<CS2C_AddRelationPlayer>,
    &Deliver<CS2C_DeleteRelationPlayer>,
    &Deliver<CS2C_SendTextMsg>,
    &Deliver<CS2C_NewResearch>,
    &Deliver<CS2C_ResearchOperation>,
};
constexpr size_t HANDLER_COUNT = sizeof(HANDLERS) / sizeof(HANDLERS[0]);

std::unique_ptr<CPlayer> MakePlayer()
{
    SPlayerPackData d;
    std::memset(&d, 0, sizeof(d));
    d.m_nPlayerID = 4242;
    d.m_nWorkID = 1;
    d.m_nLevel = 10;
    d.m_nMaxWorldSceneID = 1;
    for (auto& page : d.m_nSkillPages)
        for (auto& slot : page)
            slot = 0xffff;
    CBufFile block;
    block.Write(d);
    block.Write<uint16_t>(0);
    auto player = std::make_unique<CPlayer>(nullptr);
    CBufReader reader(block.GetBuffer(), block.GetBufLen());
    player->InitFromData(reader, PLAYER_BATTLE_TYPE_PLAYING);
    CBufReader none(nullptr, 0);
    player->InitRewardData(none);
    return player;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    LoadOnce();
    if (size < 1 || size > SPackage::MAX_LENGTH)
        return 0;
    std::unique_ptr<CPlayer> player = MakePlayer();
    // The same bytes twice: the second answer finds the models the first one made.
    constexpr int ROUNDS = 2;
    for (int round = 0; round < ROUNDS; ++round)
        HANDLERS[data[0] % HANDLER_COUNT](*player, data + 1, size - 1);
    CheckPlayer(*player, ROUNDS, [&player](const CS2C_ModifyMoney& gain) { player->OnPackage(&gain); });
    // Nobody drains the channels here: keep them from growing run after run.
    CGame::Inst()->TakeLog(CHANNEL_NOTICE);
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    return 0;
}
