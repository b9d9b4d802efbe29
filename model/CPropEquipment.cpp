#include "model/CPropEquipment.h"

#include "CommonFile/CBufFile.h"
#include "data/CFormula.h"
#include "data/FloatTruncation.h"
#include "model/CPropTemplateEquipment.h"
#include "model/CPropTemplateGem.h"
#include "model/EPropType.h"
#include "model/RecordField.h"

namespace {
const CPropTemplateGem* GemTemplate(unsigned short id)
{
    return dynamic_cast<const CPropTemplateGem*>(CPropTemplate::GetTemplateByID(id));
}

// The display amounts with a double factor, truncated to unsigned.
unsigned int TruncHundredths(double v)
{
    return v > 0 ? static_cast<unsigned int>(v) : 0u;
}
} // namespace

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
    return static_cast<int32_t>(static_cast<uint32_t>(m_nRolledAttr[i]) + static_cast<uint32_t>(m_nFosterAttr[i]));
}

void CPropEquipment::OnEquipped(unsigned short wearer)
{
    m_bEquipped = true;
    m_nWearer = wearer;
}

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

unsigned int CPropEquipment::GetAppendAttr() const
{
    const CPropTemplateEquipment* e = GetEquipTemplate();
    return e ? m_nAppendLevel * e->GetAppendAttrValue() : 0;
}

unsigned char CPropEquipment::GetGemAttrType(int hole) const
{
    const CPropTemplateGem* gem = GemTemplate(GetGemID(hole));
    return gem ? gem->GetAttr() : 255;
}

unsigned int CPropEquipment::GetGemAttrValue(int hole) const
{
    const CPropTemplateGem* gem = GemTemplate(GetGemID(hole));
    return gem ? gem->GetAttrValue() : 0;
}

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

void CPropEquipment::SetRolled(const int32_t added[ADD_ATTR_COUNT], unsigned char openHoles)
{
    for (int i = 0; i < ADD_ATTR_COUNT; ++i)
        m_nRolledAttr[i] = added[i];
    for (int i = 0; i < HOLE_COUNT; ++i)
        m_nHoleState[i] = i < openHoles ? 1 : 0;
}

unsigned short CPropEquipment::GetSuperAttrByTypeSpecial(unsigned short type, bool special) const
{
    static const unsigned short NORMAL[EQUIP_SLOT_COUNT] = { 21, 23, 20, 30, 22, 29, 33, 34, 16, 28 };
    static const unsigned short SPECIAL[EQUIP_SLOT_COUNT] = { 10, 16, 22, 29, 30, 20, 35, 28, 23, 33 };
    if (!IsEquipType(type))
        return 0;
    return (special ? SPECIAL : NORMAL)[type - PROP_TYPE_WEAPON];
}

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
        return static_cast<unsigned int>(200 * (static_cast<int>(l2) - 1) + 500);
    case PROP_TYPE_SUBWEAPON:
        return 500 * l1;
    case PROP_TYPE_HEAD:
        return 100 * (l2 + 2);
    case PROP_TYPE_NECKLACE:
    case PROP_TYPE_BODY:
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
