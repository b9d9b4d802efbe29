// The session's answers to the pet and skill screens: summoning and recalling a pet, a
// skill page's or a pet's skills, a pet's training, star advance, auras and release, and
// the advance books composed. Each is decided on this server's copy of the character with
// the model's own rule and applied there as the client applies the answer; a request the
// rule refuses changes nothing.
#include "testserver/CGameSession.h"

#include "battle/CPetCharacter.h"
#include "battle/CSkill.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CPropPet.h"
#include "data/CFormula.h"
#include "model/CPropTemplate.h"
#include "model/CPropTemplatePetAdvanceBook.h"
#include "model/EPlayerInventory.h"
#include "model/EPropType.h"
#include "model/CSeededDraws.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/ItemMessages.h"
#include "protocol/PetMessages.h"
#include "protocol/SkillMessages.h"
#include "testserver/ServerMessage.h"

#include <algorithm>
#include <string>
#include <vector>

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

// The pet and skill screens' requests: summoning and recalling a pet, the skills of
// a skill page or of a pet, and a pet's training and its confirmation.
void CGameSession::Answer(const CC2S_SummonPet& request)
{
    CPlayer* player = Character();
    if (!player)
        return;
    const unsigned short position = request.m_nPetPos;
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

void CGameSession::Answer(const CC2S_UnSummonPet&)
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

void CGameSession::Answer(const CC2S_SelectSkill& request)
{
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
    // A skill above the character's level stays locked.
    for (unsigned char i = 0; !pet && i < player->GetMaxSelectSkillCount() && i < CPropPet::SKILL_COUNT; ++i) {
        const CSkill* skill = player->GetSkill(request.m_nSkill[i]);
        if (skill && player->GetLevel() < skill->GetLevelRequirement()) {
            m_pServer->Say("skill page " + std::to_string(request.m_nPage) + " refused: skill " + std::to_string(request.m_nSkill[i])
                + " needs level " + std::to_string(skill->GetLevelRequirement()));
            Refuse(CC2S_SelectSkill::GetTypeID());
            return;
        }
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

void CGameSession::Answer(const CC2S_FosterPet& request)
{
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

void CGameSession::Answer(const CC2S_FosterPetConfirm& request)
{
    CPlayer* player = Character();
    if (!player || !player->GetPet(request.m_nPetPos)) {
        m_pServer->Say("training confirmation of no pet refused");
        return;
    }
    auto answer = Zeroed<CS2C_FosterPetConfirm>();
    answer.m_nPetPos = request.m_nPetPos;
    SendAndApply(answer);
    m_pServer->Say("training of " + player->GetPet(answer.m_nPetPos)->GetPropName() + " kept");
}

// A pet's star advance with its books, the advance books composed from all the
// fragments held, an aura chosen for a pet and a pet released.
void CGameSession::Answer(const CC2S_AdvancePet& request)
{
    CPlayer* player = Character();
    if (!player)
        return;
    CPropPet* pet = player->GetPet(request.m_nPetPos);
    // Each book named must be an advance book held as many times as it is named.
    bool books = false;
    bool held = true;
    for (int i = 0; i < CPropPet::SKILL_COUNT; ++i) {
        const unsigned short id = request.m_nBookID[i];
        if (id == 0)
            continue;
        const CPropTemplate* t = CPropTemplate::GetTemplateByID(id);
        const auto named = std::count(request.m_nBookID, request.m_nBookID + CPropPet::SKILL_COUNT, id);
        books = true;
        held = held && t && t->GetType() == PROP_TYPE_PET_ADVANCE_BOOK
            && player->GetPropCount(PLAYER_INVENTORY_GOODS, id) >= named;
    }
    if (!pet || !books || !held || player->GetPetAdvanceCount() >= CPropPet::MAX_DAILY_ADVANCES
        || !CFormula::Inst().GetPetStarData(static_cast<unsigned char>(pet->GetStar() + 1))) {
        SendForgeResult(RESULT_FAILED);
        m_pServer->Say("pet advance refused");
        return;
    }
    const unsigned char star = pet->GetStar();
    auto answer = Zeroed<CS2C_AdvancePet>();
    answer.m_nPetPos = request.m_nPetPos;
    for (int i = 0; i < CPropPet::SKILL_COUNT; ++i)
        answer.m_nBookID[i] = request.m_nBookID[i];
    SendAndApply(answer);
    SendForgeResult(RESULT_DONE);
    m_pServer->Say("advanced " + pet->GetPropName() + ": star " + std::to_string(star) + " -> "
        + std::to_string(pet->GetStar()) + ", advance experience " + std::to_string(pet->GetAdvanceExp())
        + ", advances today " + std::to_string(player->GetPetAdvanceCount()));
}

void CGameSession::Answer(const CC2S_ComposeAllPetAdvanceBooks&)
{
    CPlayer* player = Character();
    if (!player)
        return;
    // Down the chain, each book from the one before, as many as materials and money allow.
    std::string made;
    for (CPropTemplatePetAdvanceBook* book : CPropTemplatePetAdvanceBook::GetAllTemplates()) {
        const unsigned short need = book->GetMaterialCount();
        if (need == 0)
            continue;
        const uint32_t stock = player->GetPropCount(PLAYER_INVENTORY_GOODS, book->GetMaterialID());
        uint32_t count = stock / need;
        if (book->GetCostMoney() != 0)
            count = std::min<uint32_t>(count, player->GetMoney() / book->GetCostMoney());
        if (count == 0)
            continue;
        auto consumed = Zeroed<CS2C_ConsumeProp>();
        consumed.m_nInventory = PLAYER_INVENTORY_GOODS;
        consumed.m_nTemplateID = book->GetMaterialID();
        consumed.m_nCount = count * need;
        SendAndApply(consumed);
        auto paid = Zeroed<CS2C_ModifyMoney>();
        paid.m_nDelta = -static_cast<int>(count * book->GetCostMoney());
        SendAndApply(paid);
        CReference<CProp> books(book->CreateProp());
        books->SetStackCount(count);
        GiveItems({ books }, "advance books composed");
        made += (made.empty() ? "" : ", ") + book->GetPropName() + " x" + std::to_string(count);
    }
    SendForgeResult(made.empty() ? RESULT_FAILED : RESULT_DONE);
    m_pServer->Say("advance books composed: " + (made.empty() ? std::string("none") : made));
}

void CGameSession::Answer(const CC2S_SelectPetAura& request)
{
    CPlayer* player = Character();
    if (!player)
        return;
    CPropPet* pet = player->GetPet(request.m_nPetPos);
    const CPropTemplate* aura = CPropTemplate::GetTemplateByID(request.m_nAuraID);
    bool worn = false;
    for (int i = 0; pet && i < CPropPet::AURA_COUNT; ++i)
        worn = worn || pet->GetAuraID(i) == request.m_nAuraID;
    // The aura taken off goes to the bag.
    if (!pet || !aura || aura->GetType() != PROP_TYPE_PET_AURA || request.m_nSlot >= CPropPet::AURA_COUNT || worn
        || player->GetPropCount(PLAYER_INVENTORY_GOODS, request.m_nAuraID) < 1
        || (pet->GetAuraID(request.m_nSlot) != 0 && !HasBagRoom("aura"))) {
        SendForgeResult(RESULT_FAILED);
        m_pServer->Say("aura " + std::to_string(request.m_nAuraID) + " refused");
        return;
    }
    auto answer = Zeroed<CS2C_SelectPetAura>();
    answer.m_nPetPos = request.m_nPetPos;
    answer.m_nAuraID = request.m_nAuraID;
    answer.m_nSlot = request.m_nSlot;
    SendAndApply(answer);
    SendForgeResult(RESULT_DONE);
    m_pServer->Say("aura " + aura->GetPropName() + " chosen for " + pet->GetPropName() + " in place "
        + std::to_string(request.m_nSlot));
}

void CGameSession::Answer(const CC2S_PetSendFangSheng& request)
{
    CPlayer* player = Character();
    if (!player)
        return;
    const uint32_t position = request.m_nPetPos;
    CPropPet* pet = position <= 0xFFFF ? player->GetPet(static_cast<unsigned short>(position)) : nullptr;
    // The pet that fights is recalled before it can go.
    if (!pet || pet == player->GetCurPet()) {
        m_pServer->Say("release of pet slot " + std::to_string(position) + " refused");
        return;
    }
    // What the pet wears comes back to the bag first; the bag must hold it.
    std::vector<unsigned char> worn;
    for (unsigned char slot = 0; slot < EQUIP_SLOT_COUNT; ++slot)
        if (pet->GetAllEquipments()[slot])
            worn.push_back(slot);
    const CInventory* bag = player->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    if (bag->GetUseSize() + worn.size() > bag->GetSize()) {
        m_pServer->Say("release of " + pet->GetPropName() + " refused: no room in the bag for what it wears");
        return;
    }
    const std::string name = pet->GetPropName();
    for (unsigned char slot : worn) {
        auto off = Zeroed<CS2C_UnEquip>();
        off.m_nSlot = slot;
        off.m_nPetPos = static_cast<unsigned short>(position);
        SendAndApply(off);
    }
    auto removed = Zeroed<CS2C_RemoveProp>();
    removed.m_nInventory = PLAYER_INVENTORY_PET;
    removed.m_nPos = static_cast<unsigned short>(position);
    SendAndApply(removed);
    SendRecord(Zeroed<CS2C_PetSendFangSheng>());
    m_pServer->Say("released " + name + " from pet slot " + std::to_string(position) + ", "
        + std::to_string(worn.size()) + " pieces it wore back in the bag");
}
