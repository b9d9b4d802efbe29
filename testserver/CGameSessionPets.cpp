// The session's answers to the pet and skill screens: summoning and recalling a pet, a
// skill page's or a pet's skills, and a pet's training. Each is decided on this
// server's copy of the character with the model's own rule and applied there as the
// client applies the answer; a request the rule refuses changes nothing.
#include "testserver/CGameSession.h"

#include "battle/CPetCharacter.h"
#include "model/CPlayer.h"
#include "model/CPropPet.h"
#include "model/CPropTemplate.h"
#include "model/CSeededDraws.h"
#include "protocol/CPackageCopy.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/PetMessages.h"
#include "protocol/SkillMessages.h"
#include "testserver/ServerMessage.h"

#include <string>

namespace {

// The pet a new character is given with its first victory's loot.
constexpr unsigned short STARTING_PET = 401;

std::string SkillList(const unsigned char (&indexes)[CPropPet::SKILL_COUNT])
{
    std::string list;
    for (unsigned char index : indexes)
        list += (list.empty() ? "" : " ") + std::to_string(index);
    return list;
}

} // namespace

void CGameSession::GiveStartingPet()
{
    if (CPropTemplate* t = CPropTemplate::GetTemplateByID(STARTING_PET))
        GiveItems({ CReference<CProp>(t->CreateProp()) }, "starting pet");
}

void CGameSession::OnSummonPet(const void* package)
{
    TPackageCopy<CC2S_SummonPet> copy(package);
    CPlayer* player = Character();
    if (!player)
        return;
    const unsigned short position = copy.Get().m_nPetPos;
    CPropPet* pet = player->GetPet(position);
    if (!pet || pet == player->GetCurPet()) {
        m_pServer->Say("summon of pet slot " + std::to_string(position) + " refused");
        return;
    }
    auto answer = Zeroed<CS2C_SummonPet>();
    answer.m_nPetPos = position;
    SendAndApply(answer);
    m_pServer->Say("summoned " + pet->GetPropName() + " from pet slot " + std::to_string(position));
}

void CGameSession::OnUnSummonPet(const void*)
{
    CPlayer* player = Character();
    if (!player || !player->GetCurPet()) {
        m_pServer->Say("recall of no pet refused");
        return;
    }
    const std::string name = player->GetCurPet()->GetPropName();
    SendAndApply(Zeroed<CS2C_UnSummonPet>());
    m_pServer->Say("recalled " + name);
}

void CGameSession::OnSelectSkill(const void* package)
{
    TPackageCopy<CC2S_SelectSkill> copy(package);
    const CC2S_SelectSkill& request = copy.Get();
    CPlayer* player = Character();
    if (!player)
        return;
    const auto owner = static_cast<unsigned short>(request.m_nOwner);
    CPropPet* pet = owner == 0xFFFF ? nullptr : player->GetPet(owner);
    if (owner != 0xFFFF && !pet) {
        m_pServer->Say("skills of no pet refused");
        return;
    }
    if (!pet && request.m_nPage >= CPlayer::SKILL_PAGES) {
        m_pServer->Say("skills of page " + std::to_string(request.m_nPage) + " refused");
        return;
    }
    // The model keeps only what the owner may use; the answer says what it kept.
    auto answer = Zeroed<CS2C_SelectSkill>();
    answer.m_nOwner = owner;
    answer.m_nPage = request.m_nPage;
    for (int i = 0; i < CPropPet::SKILL_COUNT; ++i)
        answer.m_nSkill[i] = request.m_nSkill[i];
    SendAndApply(answer);
    m_pServer->Say((pet ? "skills of " + pet->GetPropName() : "skill page " + std::to_string(request.m_nPage))
        + ": " + SkillList(answer.m_nSkill));
}

void CGameSession::OnFosterPet(const void* package)
{
    TPackageCopy<CC2S_FosterPet> copy(package);
    const CC2S_FosterPet& request = copy.Get();
    CPlayer* player = Character();
    if (!player)
        return;
    auto result = Zeroed<CS2C_CommonResult>();
    CPropPet* pet = player->GetPet(request.m_nPetPos);
    if (!pet) {
        result.m_nResult = CPropPet::FOSTER_NOT_ALLOWED;
        SendRecord(result);
        m_pServer->Say("training of no pet refused");
        return;
    }
    // Tried on our copy first: a refusal leaves the pet and the purse as they were.
    const uint32_t seed = m_pServer->NextSeed();
    uint8_t outcome = 0;
    {
        CSeededDraws seeded(seed);
        outcome = pet->Foster(player, request.m_nKind);
    }
    DropModelLines();
    if (outcome == CPropPet::FOSTER_DONE) {
        auto answer = Zeroed<CS2C_FosterPet>();
        answer.m_nPetPos = request.m_nPetPos;
        answer.m_nKind = request.m_nKind;
        answer.m_nSeed = seed;
        SendRecord(answer);
    }
    result.m_nResult = outcome;
    SendRecord(result);
    std::string proposal;
    for (int i = 0; i < CPropPet::FOSTER_ATTR_COUNT; ++i)
        proposal += (i ? " " : "") + std::to_string(pet->GetPendingFoster(i));
    m_pServer->Say("training of " + pet->GetPropName() + " in kind " + std::to_string(request.m_nKind)
        + ": result " + std::to_string(outcome)
        + (outcome == CPropPet::FOSTER_DONE ? ", proposal " + proposal : ""));
}

void CGameSession::OnFosterPetConfirm(const void* package)
{
    TPackageCopy<CC2S_FosterPetConfirm> copy(package);
    CPlayer* player = Character();
    if (!player || !player->GetPet(copy.Get().m_nPetPos)) {
        m_pServer->Say("training confirmation of no pet refused");
        return;
    }
    auto answer = Zeroed<CS2C_FosterPetConfirm>();
    answer.m_nPetPos = copy.Get().m_nPetPos;
    SendAndApply(answer);
    m_pServer->Say("training of " + player->GetPet(answer.m_nPetPos)->GetPropName() + " kept");
}
