// What the player does with a pet: fostering, advancing with books, choosing
// skills and auras, summoning.
#include "model/CPropPet.h"

#include "CommonFile/SRand.h"
#include "battle/CPetCharacter.h"
#include "battle/CPlayerCharacter.h"
#include "data/CFormula.h"
#include "model/CPlayer.h"
#include "model/CPropOperationScope.h"
#include "model/CPropTemplatePetAdvanceBook.h"
#include "model/CPropTemplatePetAura.h"
#include "model/SPropChangeEvent.h"

#include <algorithm>
#include <cstdint>

namespace {
// The type check is what permits the static_cast. Id 0, an empty aura position, gives null, so
// callers can pass it without a test of their own.
CPropTemplatePetAura* AuraTemplate(unsigned short id)
{
    CPropTemplate* t = CPropTemplate::GetTemplateByID(id);
    return t && t->GetType() == PROP_TYPE_PET_AURA ? static_cast<CPropTemplatePetAura*>(t) : nullptr;
}
} // namespace

// Adding and removing use the same percentage with opposite signs, so a call with -1 undoes an
// earlier one with 1. An id that is no aura changes nothing.
void CPropPet::ModifyAura(CCharacter* c, unsigned short aura, int sign)
{
    const CPropTemplatePetAura* t = AuraTemplate(aura);
    if (!c || !t)
        return;
    c->ModifyAttr(static_cast<ECharAttribute>(t->GetAttr()), static_cast<int>(t->GetAttrPercent()) * sign,
        ATTR_MODIFY_PERCENT);
}

CCharacter* CPropPet::PlayerCharacter(CPlayer* player) const
{
    return player ? player->GetCharacter() : nullptr;
}

uint8_t CPropPet::Foster(CPlayer* player, unsigned char index)
{
    const SPetFosterData* row = CFormula::Inst().GetPetFosterData(index);
    // The checks run before any payment, and the first one that fails decides the result, so a
    // refused call costs nothing and keeps the earlier pending values.
    if (!player || !row || player->GetVIPLevel() < row->VipLevel)
        return FOSTER_NOT_ALLOWED;
    if (player->GetMoney() < row->Money)
        return FOSTER_LACK_MONEY;
    if (player->GetDiamond() < row->Diamonds)
        return FOSTER_LACK_DIAMOND;
    CPropOperationScope mode(*player);
    if (row->Money != 0)
        player->ModifyMoney(-static_cast<int>(row->Money));
    if (row->Diamonds != 0)
        player->ModifyDiamond(-static_cast<int>(row->Diamonds));

    SRand* rand = SRand::Inst();
    int n = row->BaseCount;
    // One extra try for each attribute not covered by BaseCount: with BaseCount 1 there are three
    // tries, so n ends between 1 and 4.
    for (int j = row->BaseCount; j <= 3; ++j)
        if (rand->Rand<int>(0, 10000) < row->ExtraChance)
            ++n;
    unsigned char order[FOSTER_ATTR_COUNT] = { 0, 1, 2, 3 };
    // The first n entries of the shuffled order name the attributes to change, so none is picked
    // twice.
    rand->Shuffle<unsigned char>(order, FOSTER_ATTR_COUNT);
    // Discards an unconfirmed roll; attributes not picked stay at 0 and FosterConfirm leaves them
    // unchanged.
    std::fill(m_nPendingFoster, m_nPendingFoster + FOSTER_ATTR_COUNT, 0);
    // The bounds are signed 8-bit on every platform, as the server draws them.
    const int8_t low = row->MinChange;
    const int8_t high = static_cast<int8_t>(row->MaxChange + 1);
    for (int k = 0; k < n && k < FOSTER_ATTR_COUNT; ++k) {
        const int i = order[k];
        m_nPendingFoster[i] = rand->Rand<int8_t>(low, high);
        // A fostered value never falls below 0.
        if (static_cast<int64_t>(m_nFosterAttr[i]) + m_nPendingFoster[i] < 0)
            m_nPendingFoster[i] = -m_nFosterAttr[i];
    }
    return FOSTER_DONE;
}

void CPropPet::FosterConfirm(CPlayer* player)
{
    for (int i = 0; i < FOSTER_ATTR_COUNT; ++i) {
        // Added as unsigned because signed overflow is undefined in C++.
        m_nFosterAttr[i] = static_cast<int32_t>(
            static_cast<uint32_t>(m_nFosterAttr[i]) + static_cast<uint32_t>(m_nPendingFoster[i]));
        m_pCharacter->ModifyOrigAttr(static_cast<ECharAttribute>(i), m_nPendingFoster[i]);
        // Cleared so that a second confirmation adds nothing.
        m_nPendingFoster[i] = 0;
    }
    if (player)
        player->FireProp(this, PROP_CHANGE_CHANGED, PROP_SOURCE_OTHER);
}

void CPropPet::Advance(CPlayer* player, const unsigned short books[SKILL_COUNT])
{
    if (!player || !books || player->GetPetAdvanceCount() >= MAX_DAILY_ADVANCES)
        return;
    CPropOperationScope mode(*player);
    uint64_t gained = 0;
    for (int i = 0; i < SKILL_COUNT; ++i) {
        const CPropTemplate* t = CPropTemplate::GetTemplateByID(books[i]);
        if (!t || t->GetType() != PROP_TYPE_PET_ADVANCE_BOOK)
            continue;
        // Experience counts only for a book that was really taken from the bag; an id listed twice
        // needs two copies.
        if (player->ConsumeProp(PLAYER_INVENTORY_GOODS, books[i], 1, false) == 1)
            gained += static_cast<const CPropTemplatePetAdvanceBook*>(t)->GetExp();
    }
    player->AddPetAdvanceCount();
    m_nAdvanceExp = static_cast<uint32_t>(m_nAdvanceExp + gained);
    unsigned char star = m_nStar;
    // AdvancePoints is the price of one star, not a running total. With 130 points and prices of
    // 50 and 60, two stars are gained and 20 points stay for the next.
    for (;;) {
        const SPetStarData* next = CFormula::Inst().GetPetStarData(static_cast<unsigned char>(star + 1));
        if (!next || m_nAdvanceExp < next->AdvancePoints)
            break;
        m_nAdvanceExp -= next->AdvancePoints;
        ++star;
    }
    // Called once with the final star, since SetStar covers several steps in one difference.
    if (star > m_nStar)
        SetStar(star);
    player->FireProp(this, PROP_CHANGE_CHANGED, PROP_SOURCE_OTHER);
}

void CPropPet::SelectSkill(CPlayer* player, const unsigned char indexes[SKILL_COUNT])
{
    if (!indexes)
        return;
    // Positions past the usable count, or given an index outside it, stay empty.
    std::fill(m_pSelectedSkills, m_pSelectedSkills + SKILL_COUNT, nullptr);
    // GetSkillCount is never above SKILL_COUNT; bounded again here where the arrays are written.
    const unsigned char count = static_cast<unsigned char>(std::min<int>(GetSkillCount(), SKILL_COUNT));
    for (int p = 0; p < count; ++p) {
        if (indexes[p] >= count)
            continue;
        m_nSelectedIndex[p] = indexes[p];
        m_pSelectedSkills[p] = m_Skills[indexes[p]];
    }
    // Must follow the loop, because the fighter's list is built from m_pSelectedSkills.
    RebuildSkillList(count);
    if (player)
        player->Trigger(PLAYER_EVENT_PET_SKILLS, this);
}

void CPropPet::SelectAura(CPlayer* player, unsigned short aura, unsigned char position)
{
    // An aura already in one of the positions is refused, so the same aura cannot act twice.
    if (!player || position >= AURA_COUNT
        || std::find(m_nAuraID, m_nAuraID + AURA_COUNT, aura) != m_nAuraID + AURA_COUNT)
        return;
    CPropTemplatePetAura* newAura = AuraTemplate(aura);
    if (!newAura || player->GetPropCount(PLAYER_INVENTORY_GOODS, aura) < 1)
        return;
    CPropOperationScope mode(*player);
    // Taken before the old aura is returned, which may free the bag space the old one needs.
    player->ConsumeProp(PLAYER_INVENTORY_GOODS, aura, 1, false);
    const unsigned short oldID = m_nAuraID[position];
    if (CPropTemplatePetAura* oldAura = AuraTemplate(oldID)) {
        CReference<CProp> old(oldAura->CreateProp());
        if (!player->PickUpProp(old, false)) {
            // The bag has no room for the old aura: the new one goes back.
            CReference<CProp> back(newAura->CreateProp());
            player->PickUpProp(back, false);
            // No fighter has been touched yet, so giving the new aura back is all there is to
            // undo.
            return;
        }
    }
    // The player's fighter carries the auras only while the pet is summoned. Swapping them there
    // too keeps m_nAuraID equal to what OnUnSummoned will take away.
    const bool onPlayer = m_bSummoned;
    ModifyAura(m_pCharacter, oldID, -1);
    if (onPlayer)
        ModifyAura(PlayerCharacter(player), oldID, -1);
    ModifyAura(m_pCharacter, aura, 1);
    if (onPlayer)
        ModifyAura(PlayerCharacter(player), aura, 1);
    m_nAuraID[position] = aura;
    player->FireProp(this, PROP_CHANGE_CHANGED, PROP_SOURCE_OTHER);
}

// Calls must alternate with OnUnSummoned: each one adds the percentages again without looking at
// m_bSummoned.
void CPropPet::OnSummoned(CPlayer* player)
{
    m_bSummoned = true;
    for (unsigned short id : m_nAuraID)
        ModifyAura(PlayerCharacter(player), id, 1);
}

void CPropPet::OnUnSummoned(CPlayer* player)
{
    m_bSummoned = false;
    for (unsigned short id : m_nAuraID)
        ModifyAura(PlayerCharacter(player), id, -1);
}
