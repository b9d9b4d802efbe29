// The session's answers to the character screens: the amulet exchange, a research
// commission, its finishing, acceleration and cancelling. Each is decided on this
// server's copy of the character, never on what the request claims, and applied to that
// copy as the client applies it.
#include "testserver/CGameSession.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "battle/CPlayerCharacter.h"
#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "data/SAmulet.h"
#include "model/AmuletBonus.h"
#include "model/CPlayer.h"
#include "model/CPropTemplateEquipment.h"
#include "model/InstituteData.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/ExchangeMessages.h"
#include "protocol/ResearchMessages.h"

#include <string>

namespace {

// What a new character gets to buy its first amulet level with.
constexpr int START_SMELTING = 500;
constexpr uint16_t RESEARCH_LEVEL = 50;
// How long a research runs, in ms.
constexpr uint64_t RESEARCH_MS = 60ull * 60ull * 1000ull;
constexpr unsigned char FINISH = 1;
constexpr unsigned char CANCEL = 2;
constexpr unsigned char ACCELERATE = 3;
// An acceleration ends the research at once, once per research, for diamonds.
constexpr uint32_t ACCELERATE_DIAMONDS = 30;
constexpr uint8_t STATE_ACCELERATED = 1;
constexpr unsigned short ALREADY_ACCELERATED = 1;

} // namespace

void CGameSession::GiveStartingSmelting()
{
    CPlayer& player = *m_pAccount->Player;
    auto smelting = Zeroed<CS2C_ModifyRonglianzhi>();
    smelting.m_nDelta = START_SMELTING;
    player.OnPackage(&smelting);
    SendRecord(smelting);
    DropModelLines();
    m_pServer->Say("gave " + player.GetPlayerName() + " " + std::to_string(START_SMELTING) + " smelting value");
}

// The character screens' requests: the amulet's next level bought for smelting
// value, a research commissioned from level 50, and a research finished,
// accelerated or cancelled. Decided on this server's copy of the character.
void CGameSession::Answer(const CC2S_Hufuduihuan&)
{
    if (!m_pAccount)
        return;
    CPlayer& player = *m_pAccount->Player;
    const uint8_t held = player.GetAmuletLevel();
    const SAmulet* next = held < AMULET_MAX_LEVEL ? CFormula::Inst().GetAmuletData(held + 1) : nullptr;
    auto answer = Zeroed<CS2C_Hufuduihuan>();
    answer.m_nPlayerLevel = player.GetLevel();
    // The level held is the refusal.
    answer.m_nLevel = held;
    if (!next || player.GetLevel() < next->LevelRequired || player.GetRonglianzhi() < next->SmeltingRequired) {
        m_pServer->Say("amulet refused: level " + std::to_string(held) + ", "
            + std::to_string(player.GetRonglianzhi()) + " smelting value");
        SendAndApply(answer);
        return;
    }
    auto paid = Zeroed<CS2C_ModifyRonglianzhi>();
    paid.m_nDelta = -static_cast<int>(next->SmeltingRequired);
    SendAndApply(paid);
    answer.m_nLevel = static_cast<unsigned char>(held + 1);
    SendAndApply(answer);
    // The client's amulet screen adds the level's values to its character; this copy
    // has no screen, so it adds them here.
    AddAmuletLevelBonus(*player.GetCharacter(), answer.m_nLevel);
    m_pServer->Say("amulet " + std::to_string(answer.m_nLevel) + " (" + next->Name + ") for "
        + player.GetPlayerName() + ", " + std::to_string(player.GetRonglianzhi()) + " smelting value left");
}

void CGameSession::Answer(const CC2S_NewResearch& request)
{
    if (!m_pAccount)
        return;
    CPlayer& player = *m_pAccount->Player;
    const auto* equipment
        = dynamic_cast<const CPropTemplateEquipment*>(CPropTemplate::GetTemplateByID(request.m_nTemplateID));
    auto answer = Zeroed<CS2C_NewResearch>();
    if (player.GetLevel() < RESEARCH_LEVEL || player.GetCurInstituteData()->m_nResearchID != 0 || !equipment
        || equipment->GetQuality() != InstituteData::RESEARCH_QUALITY) {
        m_pServer->Say("research refused: template " + std::to_string(request.m_nTemplateID) + ", level "
            + std::to_string(player.GetLevel()));
        SendRecord(answer);
        return;
    }
    InstituteData research;
    research.m_nResearchID = m_pServer->NextSeed() | 1u;
    research.m_nEquipTemplateID = request.m_nTemplateID;
    for (int i = 0; i < InstituteData::GEMS; ++i)
        research.m_strGems += (i ? "," : "") + std::to_string(request.m_nGemID[i]);
    research.m_nEndTime = GetLocalTime() + RESEARCH_MS;
    CBufFile tail;
    research.ToBuf(tail);
    const std::string bytes = Bytes(tail);
    CBufReader reader(bytes.data(), static_cast<unsigned int>(bytes.size()));
    player.InitInstituteData(reader);
    answer.m_nOk = 1;
    SendRecord(answer, bytes);
    m_pServer->Say("research of " + equipment->GetPropName() + " with gems " + research.m_strGems + " for "
        + player.GetPlayerName());
}

void CGameSession::Answer(const CC2S_ResearchOperation& request)
{
    if (!m_pAccount)
        return;
    if (request.m_nOperation == FINISH) {
        FinishResearch();
        return;
    }
    if (request.m_nOperation == ACCELERATE) {
        AccelerateResearch();
        return;
    }
    if (request.m_nOperation != CANCEL) {
        m_pServer->Say("research operation " + std::to_string(request.m_nOperation) + " refused: no such operation");
        return;
    }
    InstituteData* research = m_pAccount->Player->GetCurInstituteData();
    auto answer = Zeroed<CS2C_ResearchOperation>();
    answer.m_nOperation = CANCEL;
    answer.m_nOk = research->m_nResearchID != 0 ? 1 : 0;
    m_pServer->Say(answer.m_nOk ? "research cancelled" : "no research to cancel");
    research->Clear();
    SendRecord(answer);
}

void CGameSession::FinishResearch()
{
    CPlayer& player = *m_pAccount->Player;
    InstituteData* research = player.GetCurInstituteData();
    auto answer = Zeroed<CS2C_ResearchOperation>();
    answer.m_nOperation = FINISH;
    CPropTemplate* made = research->m_nResearchID != 0
        ? CPropTemplate::GetTemplateByID(static_cast<unsigned short>(research->m_nEquipTemplateID))
        : nullptr;
    if (!made || GetLocalTime() < research->m_nEndTime || !HasBagRoom("research finish")) {
        m_pServer->Say(made ? "research not finished yet" : "no research to finish");
        SendRecord(answer);
        return;
    }
    GiveItems({ CReference<CProp>(made->CreateProp()) }, "research finished");
    research->Clear();
    answer.m_nOk = 1;
    SendRecord(answer);
}

void CGameSession::AccelerateResearch()
{
    CPlayer& player = *m_pAccount->Player;
    InstituteData* research = player.GetCurInstituteData();
    auto answer = Zeroed<CS2C_ResearchOperation>();
    answer.m_nOperation = ACCELERATE;
    if (research->m_nResearchID != 0 && research->m_nState == STATE_ACCELERATED) {
        answer.m_nOk = 1;
        answer.m_nReason = ALREADY_ACCELERATED;
        m_pServer->Say("research accelerated already");
        SendRecord(answer);
        return;
    }
    if (research->m_nResearchID == 0 || GetLocalTime() >= research->m_nEndTime
        || player.GetDiamond() < ACCELERATE_DIAMONDS) {
        m_pServer->Say("research acceleration refused: " + std::to_string(player.GetDiamond()) + " diamonds");
        SendRecord(answer);
        return;
    }
    answer.m_nOk = 1;
    auto paid = Zeroed<CS2C_ModifyDiamond>();
    paid.m_nDelta = -static_cast<int>(ACCELERATE_DIAMONDS);
    SendAndApply(paid);
    research->m_nEndTime = GetLocalTime();
    research->m_nState = STATE_ACCELERATED;
    CBufFile tail;
    research->ToBuf(tail);
    SendRecord(answer, Bytes(tail));
    m_pServer->Say("research accelerated: it ends now, " + std::to_string(player.GetDiamond()) + " diamonds left");
}
