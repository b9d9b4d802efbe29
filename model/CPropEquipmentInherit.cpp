// Inheriting: a source piece passes its levels, fostered values or artifact
// quality step to a target piece.
#include "model/CPropEquipment.h"

#include "battle/CCharacter.h"
#include "data/CFormula.h"
#include "model/CPlayer.h"
#include "model/CPropTemplateEquipment.h"
#include "model/CWornItemChange.h"
#include "model/ForgeCosts.h"
#include "model/SPropChangeEvent.h"

#include <algorithm>

namespace {
// Moves progress from one piece to another for money. GetInheritType tells what a piece can give
// or receive, CheckInherit matches the request against both sides and prices it, and Inherit
// carries it out. Inherit takes both pieces off their wearers, moves the fields, puts the pieces
// on again and then sends the events.
bool AllZero(const int32_t* values, int n)
{
    return std::all_of(values, values + n, [](int32_t v) { return v == 0; });
}
} // namespace

// A source offers what it has and a target offers what it lacks, so a transfer never overwrites
// progress on the target. For one and the same piece the two answers share no flag, which is why a
// piece cannot inherit from itself.
unsigned char CPropEquipment::GetInheritType(bool asSource) const
{
    const CPropTemplateEquipment* t = GetEquipTemplate();
    unsigned char flags = 0;
    const bool fostered = !AllZero(m_nFosterAttr, ADD_ATTR_COUNT);
    if (asSource) {
        if (m_nStrengthenLevel != 0)
            flags |= INHERIT_STRENGTHEN;
        if (m_nAppendLevel != 0)
            flags |= INHERIT_APPEND;
        if (fostered)
            flags |= INHERIT_FOSTER;
        if (GetQuality() == 5 && t && t->GetPrevQuality())
            flags |= INHERIT_QUALITY;
    } else {
        if (m_nStrengthenLevel == 0)
            flags |= INHERIT_STRENGTHEN;
        if (m_nAppendLevel == 0)
            flags |= INHERIT_APPEND;
        if (!fostered)
            flags |= INHERIT_FOSTER;
        if (GetQuality() == 4 && t && t->GetNextQuality())
            flags |= INHERIT_QUALITY;
    }
    return flags;
}

long long CPropEquipment::CheckInherit(CPlayer* player, CPropEquipment* source, unsigned char flags) const
{
    if (!player || !source || flags == 0)
        return -1;
    // Each requested flag must be offered by both sides. A request of 5 against a source offering
    // 7 and a target offering 3 leaves 1, and is refused.
    if ((flags & source->GetInheritType(true) & GetInheritType(false)) != flags)
        return -1;
    const uint32_t* values = CFormula::Inst().GetInheritData();
    long long cost = 0;
    // Levels are charged one by one, while fostering and quality have a fixed price. Strengthen
    // level 6 and append level 2 together cost 6 times values[0] plus 2 times values[2].
    if (flags & INHERIT_STRENGTHEN)
        cost += static_cast<long long>(source->m_nStrengthenLevel) * values[0];
    if (flags & INHERIT_APPEND)
        cost += static_cast<long long>(source->m_nAppendLevel) * values[2];
    if (flags & INHERIT_FOSTER)
        cost += values[4];
    if (flags & INHERIT_QUALITY)
        cost += values[6];
    if (!CheckMoney(*player, static_cast<uint64_t>(cost)))
        return -1;
    return cost;
}

bool CPropEquipment::Inherit(CPlayer* player, CPropEquipment* source, unsigned char flags)
{
    const long long cost = CheckInherit(player, source, flags);
    // A cost of 0 is valid; only a negative one means refusal.
    if (cost < 0)
        return false;
    CReference<CPropEquipment> holdTarget(this);
    CReference<CPropEquipment> holdSource(source);
    CCharacter* targetWearer = CWornItemChange::GetWearer(*player, *this);
    CCharacter* sourceWearer = CWornItemChange::GetWearer(*player, *source);
    // Locked whenever the player wears either piece, so the passing drop and
    // rise of the source's values write no notice lines either.
    const bool lock = (targetWearer && !CWornItemChange::GetWearingPet(*player, *this))
        || (sourceWearer && !CWornItemChange::GetWearingPet(*player, *source));
    if (lock)
        player->LockAttr(true);
    // Both pieces come off before any field changes, since TakeOff must take away what the old
    // values added. Taken off later, the wearer would lose the new amounts and keep the old ones.
    if (targetWearer)
        TakeOff(targetWearer);
    if (sourceWearer)
        source->TakeOff(sourceWearer);
    PayMoney(*player, static_cast<uint64_t>(cost));
    if (flags & INHERIT_STRENGTHEN) {
        m_nStrengthenLevel = source->m_nStrengthenLevel;
        source->m_nStrengthenLevel = 0;
    }
    if (flags & INHERIT_APPEND) {
        m_nAppendLevel = source->m_nAppendLevel;
        source->m_nAppendLevel = 0;
    }
    if (flags & INHERIT_FOSTER) {
        std::copy(source->m_nFosterAttr, source->m_nFosterAttr + ADD_ATTR_COUNT, m_nFosterAttr);
        std::fill(source->m_nFosterAttr, source->m_nFosterAttr + ADD_ATTR_COUNT, 0);
    }
    if (flags & INHERIT_QUALITY) {
        // The artifact amounts apply only at quality 5, so the flag, levels and experience travel
        // with the quality step: the target goes from 4 to 5 and the source from 5 to 4 with its
        // artifact fields cleared. GetInheritType has already made sure that both neighbouring
        // templates exist.
        const bool special = source->IsSpecial();
        SetTemplate(GetEquipTemplate()->GetNextQuality());
        source->SetTemplate(source->GetEquipTemplate()->GetPrevQuality());
        SetSpecial(special);
        m_nArtifactLV1 = source->m_nArtifactLV1;
        m_nArtifactLV2 = source->m_nArtifactLV2;
        m_nArtifactExp1 = source->m_nArtifactExp1;
        m_nArtifactExp2 = source->m_nArtifactExp2;
        source->SetSpecial(false);
        source->m_nArtifactLV1 = 0;
        source->m_nArtifactLV2 = 0;
        source->m_nArtifactExp1 = 0;
        source->m_nArtifactExp2 = 0;
    }
    if (targetWearer)
        PutOn(targetWearer);
    if (sourceWearer)
        source->PutOn(sourceWearer);
    if (lock)
        player->LockAttr(false);
    // Sent once both pieces are back on and the lock is released, so listeners meet the finished
    // state. A pet wearing a piece gets an event of its own.
    player->FireProp(this, PROP_CHANGE_CHANGED, PROP_SOURCE_OTHER);
    player->FireProp(source, PROP_CHANGE_CHANGED, PROP_SOURCE_OTHER);
    if (CPropPet* pet = CWornItemChange::GetWearingPet(*player, *this))
        player->FireProp(pet, PROP_CHANGE_CHANGED, PROP_SOURCE_OTHER);
    if (CPropPet* pet = CWornItemChange::GetWearingPet(*player, *source))
        player->FireProp(pet, PROP_CHANGE_CHANGED, PROP_SOURCE_OTHER);
    return true;
}
