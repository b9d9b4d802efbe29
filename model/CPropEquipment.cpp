/*
 * Handles what a piece of equipment adds to its wearer and how its own state is stored. PutOn and
 * TakeOff both run Apply, with sign 1 or -1, which works out each bonus from the item's current
 * levels, gems and added attributes and passes it to the character. CalcZhanli uses the same path
 * on a temporary character to score the item. Since TakeOff recalculates rather than remembers,
 * the item's state must be the same at both calls. Pack and UnPack extend the base record with
 * that state, field by field in one fixed order.
 */
#include "model/CPropEquipment.h"

#include "CommonFile/CBufFile.h"
#include "battle/CCharacter.h"
#include "data/CFormula.h"
#include "data/FloatTruncation.h"
#include "model/CPropTemplateEquipment.h"
#include "model/CPropTemplateGem.h"
#include "model/EPropType.h"
#include "model/RecordField.h"

namespace {
// The dynamic_cast gives null both for an unknown id and for a template that is no gem, so callers
// need a single test.
const CPropTemplateGem* GemTemplate(unsigned short id)
{
    return dynamic_cast<const CPropTemplateGem*>(CPropTemplate::GetTemplateByID(id));
}

void Modify(CCharacter* c, int attr, int amount, int sign, EAttributeModifyType type = ATTR_MODIFY_FLAT)
{
    c->ModifyAttr(static_cast<ECharAttribute>(attr), amount * sign, type);
}

// The double product as the server narrows it: to single precision, then toward zero.
int TruncViaFloat(double v)
{
    return TruncToInt32(static_cast<float>(v));
}

// The display amounts with a double factor, truncated to unsigned.
unsigned int TruncHundredths(double v)
{
    return v > 0 ? static_cast<unsigned int>(v) : 0u;
}
} // namespace

// A new item takes its special flag from the template; UnPack later replaces it with the recorded
// one.
CPropEquipment::CPropEquipment(CPropTemplate* t, unsigned int count)
    : CProp(t, count)
{
    const CPropTemplateEquipment* e = GetEquipTemplate();
    m_bSpecial = e && e->IsSpecial() ? 1 : 0;
}

CPropTemplateEquipment* CPropEquipment::GetEquipTemplate() const
{
    return dynamic_cast<CPropTemplateEquipment*>(GetTemplate());
}

// The order here is the record format and must match UnPack. Each field's width comes from its
// member's type, so changing such a type changes the record too.
void CPropEquipment::Pack(CBufFile& out) const
{
    CProp::Pack(out);
    out.Write(m_nStrengthenLevel);
    out.Write(m_nAppendLevel);
    out.Write(m_nArtifactLV1);
    out.Write(m_nArtifactLV2);
    out.Write(m_nArtifactExp1);
    out.Write(m_nArtifactExp2);
    out.Write(m_bSpecial);
    for (int32_t v : m_nRolledAttr)
        out.Write(v);
    for (int32_t v : m_nFosterAttr)
        out.Write(v);
    for (int i = 0; i < HOLE_COUNT; ++i) {
        out.Write(m_nHoleState[i]);
        out.Write(m_nGemID[i]);
    }
}

// Once a read fails, ok stays false and the remaining steps read nothing. Fields read before that
// keep their new values, so a failed item should be dropped, as CreatePropFromBuf does.
bool CPropEquipment::UnPack(IBufReader& in)
{
    bool ok = CProp::UnPack(in);
    ok = ok && ReadField(in, m_nStrengthenLevel);
    ok = ok && ReadField(in, m_nAppendLevel);
    ok = ok && ReadField(in, m_nArtifactLV1);
    ok = ok && ReadField(in, m_nArtifactLV2);
    ok = ok && ReadField(in, m_nArtifactExp1);
    ok = ok && ReadField(in, m_nArtifactExp2);
    ok = ok && ReadField(in, m_bSpecial);
    for (int32_t& v : m_nRolledAttr)
        ok = ok && ReadField(in, v);
    for (int32_t& v : m_nFosterAttr)
        ok = ok && ReadField(in, v);
    for (int i = 0; i < HOLE_COUNT; ++i) {
        ok = ok && ReadField(in, m_nHoleState[i]);
        ok = ok && ReadField(in, m_nGemID[i]);
    }
    return ok;
}

// A hole index out of range answers 0, the same as a hole without a gem.
unsigned short CPropEquipment::GetGemID(int hole) const
{
    return hole >= 0 && hole < HOLE_COUNT ? m_nGemID[hole] : 0;
}

bool CPropEquipment::IsHoleOpen(int hole) const
{
    return hole >= 0 && hole < HOLE_COUNT && m_nHoleState[hole] != 0;
}

unsigned char CPropEquipment::GetWork() const
{
    const CPropTemplateEquipment* e = GetEquipTemplate();
    return e ? e->GetWork() : 0;
}

unsigned char CPropEquipment::GetMainAttrType() const
{
    const CPropTemplateEquipment* e = GetEquipTemplate();
    return e ? e->GetMainAttrType() : 0;
}

unsigned char CPropEquipment::GetAppendAttrType() const
{
    const CPropTemplateEquipment* e = GetEquipTemplate();
    return e ? e->GetAppendAttrType() : 0;
}

unsigned char CPropEquipment::GetSuperAttrType() const
{
    const CPropTemplateEquipment* e = GetEquipTemplate();
    return e ? e->GetSuperAttrType() : 0;
}

int CPropEquipment::GetAddAttr(int i) const
{
    if (i < 0 || i >= ADD_ATTR_COUNT)
        return 0;
    // Both come from records; the sum wraps as the server's 32-bit sum does.
    return static_cast<int32_t>(
        static_cast<uint32_t>(m_nRolledAttr[i]) + static_cast<uint32_t>(m_nFosterAttr[i]));
}

// Only records who wears the item. The attributes are applied separately by PutOn, which
// CPlayer::Equip calls first.
void CPropEquipment::OnEquipped(unsigned short wearer)
{
    m_bEquipped = true;
    m_nWearer = wearer;
}

// The strengthen level scales the template's value and the fraction is dropped: 200 with a factor
// of 1.25 gives 250. A level without strengthen data leaves the plain value.
unsigned int CPropEquipment::GetMainAttr() const
{
    const CPropTemplateEquipment* e = GetEquipTemplate();
    if (!e)
        return 0;
    const SStrengthenData* s = CFormula::Inst().GetStrengthenDataByLevel(m_nStrengthenLevel);
    if (!s)
        return e->GetMainAttrValue();
    float scaled = static_cast<float>(e->GetMainAttrValue()) * s->MainAttrFactor;
    return TruncToUint32(scaled);
}

// Grows in proportion to the append level, so level 0 adds nothing.
unsigned int CPropEquipment::GetAppendAttr() const
{
    const CPropTemplateEquipment* e = GetEquipTemplate();
    return e ? m_nAppendLevel * e->GetAppendAttrValue() : 0;
}

unsigned char CProp::GetGemAttrByID(unsigned short id)
{
    const CPropTemplateGem* gem = GemTemplate(id);
    return gem ? gem->GetAttr() : 255;
}

unsigned char CPropEquipment::GetGemAttrType(int hole) const
{
    return GetGemAttrByID(GetGemID(hole));
}

unsigned int CPropEquipment::GetGemAttrValue(int hole) const
{
    const CPropTemplateGem* gem = GemTemplate(GetGemID(hole));
    return gem ? gem->GetAttrValue() : 0;
}

// Replaces all holes at once: a nonzero id sets the gem and opens the hole, a 0 empties and closes
// it.
void CPropEquipment::SetGemID(const unsigned short ids[HOLE_COUNT])
{
    for (int i = 0; i < HOLE_COUNT; ++i) {
        m_nGemID[i] = ids[i];
        m_nHoleState[i] = ids[i] != 0 ? 1 : 0;
    }
}

void CPropEquipment::SetArtifactLV(bool special)
{
    if (special)
        m_nArtifactLV2 = 1;
    else
        m_nArtifactLV1 = 1;
}

// Opens the first openHoles holes and closes the rest, so 2 opens holes 0 and 1. Gem ids are left
// as they are.
void CPropEquipment::SetRolled(const int32_t added[ADD_ATTR_COUNT], unsigned char openHoles)
{
    for (int i = 0; i < ADD_ATTR_COUNT; ++i)
        m_nRolledAttr[i] = added[i];
    for (int i = 0; i < HOLE_COUNT; ++i)
        m_nHoleState[i] = i < openHoles ? 1 : 0;
}

void CPropEquipment::PutOn(CCharacter* wearer)
{
    Apply(wearer, 1);
}

// Subtracts what the item is worth now, not what PutOn once added. To change a worn item, take it
// off, change it and put it on again, or the wearer keeps the difference.
void CPropEquipment::TakeOff(CCharacter* wearer)
{
    Apply(wearer, -1);
}

void CPropEquipment::Apply(CCharacter* wearer, int sign)
{
    if (!wearer)
        return;
    // Made signed so that multiplying by a sign of -1 gives a true negative amount.
    const int main = static_cast<int>(GetMainAttr());
    if (GetMainAttrType() != 0 && main != 0)
        Modify(wearer, GetMainAttrType(), main, sign);
    const int append = static_cast<int>(GetAppendAttr());
    if (GetAppendAttrType() != 0 && append != 0)
        Modify(wearer, GetAppendAttrType(), append, sign);
    const int super = static_cast<int>(GetSuperAttrValue());
    if (GetSuperAttrType() != 0 && super != 0)
        Modify(wearer, GetSuperAttrType(), super, sign);
    for (int i = 0; i < HOLE_COUNT && m_nGemID[i] != 0; ++i) {
        if (GetGemAttrType(i) == CPropTemplateGem::ATTR_ALL_PRIMARY) {
            for (int j = 0; j < HOLE_COUNT; ++j)
                Modify(wearer, j, static_cast<int>(GetGemAttrValue(j)), sign);
        } else {
            Modify(wearer, GetGemAttrType(i), static_cast<int>(GetGemAttrValue(i)), sign);
        }
    }
    // The index of an added attribute is itself the character attribute's number, so the order of
    // these arrays must follow ECharAttribute.
    for (int i = 0; i < ADD_ATTR_COUNT; ++i)
        Modify(wearer, i, GetAddAttr(i), sign);
    // Quality 5 is the artifact quality, the same one ComposeArtifact asks for. Other qualities
    // get no bonus from the artifact levels.
    if (GetQuality() == 5)
        ModifyArtifactAttr(wearer, sign);
}

// Each equipment type has one bonus that every artifact gets and a second one for special pieces.
// The amounts match those of GetSuperAttrValueByTypeSpecial, which gives them in hundredths, so a
// change to one needs the same change in the other.
void CPropEquipment::ModifyArtifactAttr(CCharacter* wearer, int sign)
{
    if (!wearer)
        return;
    const int l1 = m_nArtifactLV1;
    const int l2 = m_nArtifactLV2;
    const bool special = IsSpecial();
    // Only whole points count: level 1 gives 0.2 and thus 0, and the first full point comes at
    // level 9, where 0.8 + 0.2 reaches 1.
    const int l2Share = TruncViaFloat((l2 - 1) * 0.1 + 0.2);
    switch (GetType()) {
    case PROP_TYPE_WEAPON:
        Modify(wearer, CHAR_ATTR_LIFE_LEECH, 3 * l1, sign);
        if (special)
            Modify(wearer, CHAR_ATTR_CRITICAL, 2 * l2 + 3, sign, ATTR_MODIFY_PERCENT);
        break;
    case PROP_TYPE_SUBWEAPON:
        Modify(wearer, CHAR_ATTR_PENETRATION, 3 * l1, sign);
        if (special)
            Modify(wearer, CHAR_ATTR_CRITICAL_DAMAGE, 5 * l1, sign);
        break;
    case PROP_TYPE_HEAD:
        Modify(wearer, CHAR_ATTR_CRITICAL_REDUCTION, 2 * l1, sign);
        if (special)
            Modify(wearer, CHAR_ATTR_REFLECTION, l2 + 2, sign);
        break;
    case PROP_TYPE_NECKLACE:
        // A fifth of a point per level, cut to whole points: levels 1 to 4 add 0 and level 5 adds
        // 1.
        Modify(wearer, CHAR_ATTR_MP_REGEN_PERCENT, TruncViaFloat(0.2 * l1), sign);
        if (special)
            Modify(wearer, CHAR_ATTR_HP_REGEN_PERCENT, l2Share, sign);
        break;
    case PROP_TYPE_BODY:
        Modify(wearer, CHAR_ATTR_REFLECTION, 3 * l1, sign);
        if (special)
            Modify(wearer, CHAR_ATTR_MP_REGEN_PERCENT, l2Share, sign);
        break;
    case PROP_TYPE_LEG:
        Modify(wearer, CHAR_ATTR_HP_REGEN_PERCENT, TruncViaFloat(0.2 * l1), sign);
        if (special)
            Modify(wearer, CHAR_ATTR_CRITICAL_REDUCTION, 2 * l2, sign);
        break;
    case PROP_TYPE_BELT:
        Modify(wearer, CHAR_ATTR_HP_PERCENT, 5 * l1, sign);
        if (special)
            Modify(wearer, CHAR_ATTR_MP_PERCENT, 5 * l2, sign);
        break;
    case PROP_TYPE_RING:
        Modify(wearer, CHAR_ATTR_MP_PERCENT, 5 * l1, sign);
        if (special)
            Modify(wearer, CHAR_ATTR_DEBUFF_RESISTANCE, 2 * l2, sign);
        break;
    case PROP_TYPE_HAND:
        Modify(wearer, CHAR_ATTR_CRITICAL_DAMAGE, 5 * l1, sign);
        if (special)
            Modify(wearer, CHAR_ATTR_PENETRATION, 3 * l2, sign);
        break;
    case PROP_TYPE_FOOT:
        Modify(wearer, CHAR_ATTR_DEBUFF_RESISTANCE, 2 * l1, sign);
        if (special)
            Modify(wearer, CHAR_ATTR_HP_PERCENT, 5 * l2, sign);
        break;
    default:
        break;
    }
}

unsigned int CPropEquipment::CalcZhanli()
{
    // A fresh character per call: nothing shared, so the computation is reentrant.
    CCharacter scratch;
    // The temporary character wears only this item, so the score depends on the item alone and not
    // on its real wearer. Call again after changing the item to renew the stored score.
    PutOn(&scratch);
    m_nZhanli = CFormula::Inst().CalcEquipZhanli(scratch.GetAllAttrs());
    return m_nZhanli;
}

// Both tables hold one entry per equipment type, counted from PROP_TYPE_WEAPON, so their order
// must follow the type order. The type test keeps the index inside them; other types give 0.
unsigned short CPropEquipment::GetSuperAttrByTypeSpecial(unsigned short type, bool special) const
{
    static const unsigned short NORMAL[EQUIP_SLOT_COUNT] = { 21, 23, 20, 30, 22, 29, 33, 34, 16, 28 };
    static const unsigned short SPECIAL[EQUIP_SLOT_COUNT] = { 10, 16, 22, 29, 30, 20, 35, 28, 23, 33 };
    if (!IsEquipType(type))
        return 0;
    return (special ? SPECIAL : NORMAL)[type - PROP_TYPE_WEAPON];
}

// Gives the artifact bonus in hundredths, which keeps the fractions that ModifyArtifactAttr cuts
// off. A normal necklace at level 3 yields 60 here, while 0.6 of a point adds nothing there. A
// normal head piece at level 3 yields 600 against 6.
unsigned int CPropEquipment::GetSuperAttrValueByTypeSpecial(unsigned short type, bool special) const
{
    const unsigned int l1 = m_nArtifactLV1;
    const unsigned int l2 = m_nArtifactLV2;
    // L2 - 1 is taken as a signed number: L2 = 0 gives a negative share.
    const double l2Share = (static_cast<int>(l2) - 1) * 0.1 + 0.2;
    if (!special) {
        switch (type) {
        case PROP_TYPE_WEAPON:
        case PROP_TYPE_SUBWEAPON:
        case PROP_TYPE_BODY:
            return 300 * l1;
        case PROP_TYPE_HEAD:
        case PROP_TYPE_FOOT:
            return 200 * l1;
        case PROP_TYPE_NECKLACE:
        case PROP_TYPE_LEG:
            return TruncHundredths(l1 * 0.2 * 100);
        case PROP_TYPE_BELT:
        case PROP_TYPE_RING:
        case PROP_TYPE_HAND:
            return 500 * l1;
        default:
            return 0;
        }
    }
    switch (type) {
    case PROP_TYPE_WEAPON:
        // Calculated with signed numbers so that level 0 gives 300 instead of wrapping. Level 1
        // gives 500, a hundred times the 5 applied to the wearer.
        return static_cast<unsigned int>(200 * (static_cast<int>(l2) - 1) + 500);
    case PROP_TYPE_SUBWEAPON:
        return 500 * l1;
    case PROP_TYPE_HEAD:
        return 100 * (l2 + 2);
    case PROP_TYPE_NECKLACE:
    case PROP_TYPE_BODY:
        // Level 1 gives 20 and each further level adds 10, so level 2 gives 30.
        return TruncHundredths(l2Share * 100);
    case PROP_TYPE_LEG:
    case PROP_TYPE_RING:
        return 200 * l2;
    case PROP_TYPE_BELT:
    case PROP_TYPE_FOOT:
        return 500 * l2;
    case PROP_TYPE_HAND:
        return 300 * l2;
    default:
        return 0;
    }
}
