/*
 * Builds equipment templates from table rows, rolls the random part of new items and draws random
 * templates. Templates are listed by level and quality; a lookup by condition narrows a copy of
 * one such list and draws from what is left. Item rolls and template draws share one SRand
 * generator, so adding, removing or reordering calls to it changes later results. A template must
 * be read before it is listed, because its level and quality form the key.
 */
#include "model/CPropTemplateEquipment.h"

#include "CommonFile/CTabFile.h"
#include "CommonFile/SRand.h"
#include "data/CFormula.h"
#include "model/CPropEquipment.h"

std::map<uint32_t, std::vector<CPropTemplateEquipment*>> CPropTemplateEquipment::s_mapTemplates;

namespace {
// Quality fits in one byte, so no two pairs share a key: level 30 with quality 4 gives 7684.
uint32_t LevelQualityKey(unsigned short level, unsigned char quality)
{
    return static_cast<uint32_t>(level) * 256u + quality;
}

// The list must not be empty; the callers check that. The upper bound is left out of the draw, so
// a list of 3 gives index 0 to 2.
template <class T> T* PickOne(const std::vector<T*>& list)
{
    return list[SRand::Inst()->Rand<unsigned int>(0, static_cast<unsigned int>(list.size()))];
}
} // namespace

void CPropTemplateEquipment::ReadRow(const CTabFile& tab, unsigned int row, unsigned short type)
{
    // Maximum stack 0 makes CreateProps hand out separate items instead of stacks.
    SetBase(tab.Get<unsigned short>(0u, row, 0), type, tab.Get<const char*>(1u, row, ""),
        PropIconPath("gongyong/zhuangbeitubiao/", tab.Get<const char*>(2u, row, "")), "",
        static_cast<uint8_t>(tab.Get<unsigned short>(3u, row, 0)), 0, 0);
    m_nLevel = tab.Get<unsigned short>(4u, row, 0);
    m_nWork = static_cast<uint8_t>(tab.Get<unsigned short>(5u, row, 0));
    m_nMainAttrType = static_cast<uint8_t>(tab.Get<unsigned short>(6u, row, 0));
    m_nMainAttrValue = tab.Get<unsigned int>(7u, row, 0);
    m_nAppendAttrType = static_cast<uint8_t>(tab.Get<unsigned short>(8u, row, 0));
    m_nAppendAttrValue = tab.Get<unsigned int>(9u, row, 0);
    m_nAddAttrCount = static_cast<uint8_t>(tab.Get<unsigned short>(10u, row, 0));
    m_nAddAttrMin = tab.Get<unsigned int>(11u, row, 0);
    m_nAddAttrMax = tab.Get<unsigned int>(12u, row, 0);
    m_nSuperAttrType = static_cast<uint8_t>(tab.Get<unsigned short>(13u, row, 0));
    m_nExtraValue = tab.Get<unsigned int>(14u, row, 0);
    m_bSpecial = 0;
}

CProp* CPropTemplateEquipment::CreateProp()
{
    CPropEquipment* prop = new CPropEquipment(this, 1);
    ReCreateProp(prop);
    return prop;
}

void CPropTemplateEquipment::ReCreateProp(CPropEquipment* prop) const
{
    SRand& rand = *SRand::Inst();
    int32_t added[4] = {};
    // A count above 4 fills just the four places; with a count of 2 the last two stay 0 until the
    // shuffle spreads them.
    for (int i = 0; i < 4; ++i)
        if (i < m_nAddAttrCount)
            added[i] = static_cast<int32_t>(rand.Rand<unsigned int>(m_nAddAttrMin, m_nAddAttrMax));
    // A Fisher-Yates shuffle: j runs from 0 to i, so a value can also stay where it is.
    for (int i = 3; i >= 1; --i) {
        int j = rand.Rand<int>(0, i + 1);
        if (j != i) {
            int32_t held = added[i];
            added[i] = added[j];
            added[j] = held;
        }
    }
    // r is 1 to 100: up to 50 no hole, 51 to 80 one, 81 to 100 two, thus 50, 30 and 20 in a
    // hundred.
    unsigned int r = rand.Rand() % 100 + 1;
    unsigned char holes = r <= 50 ? 0 : (r <= 80 ? 1 : 2);
    prop->SetRolled(added, holes);
    if (m_nQuality == 5)
        prop->SetArtifactLV(prop->IsSpecial());
}

CPropTemplateEquipment* CPropTemplateEquipment::GetNextQuality() const
{
    // Id 65535 plus one would be cut to 0 in the 16-bit parameter.
    if (m_nID == 0xFFFF)
        return nullptr;
    auto* next = dynamic_cast<CPropTemplateEquipment*>(GetTemplateByID(m_nID + 1));
    // The neighbour may belong to another item: from quality 3, the next id counts only if its
    // quality is 4.
    return next && next->m_nQuality == m_nQuality + 1 ? next : nullptr;
}

CPropTemplateEquipment* CPropTemplateEquipment::GetPrevQuality() const
{
    auto* prev
        = dynamic_cast<CPropTemplateEquipment*>(GetTemplateByID(static_cast<unsigned short>(m_nID - 1)));
    return prev && prev->m_nQuality + 1 == m_nQuality ? prev : nullptr;
}

void CPropTemplateEquipment::AddToLevelQuality(CPropTemplateEquipment* t)
{
    s_mapTemplates[LevelQualityKey(t->m_nLevel, t->m_nQuality)].push_back(t);
}

void CPropTemplateEquipment::ClearLevelQuality()
{
    s_mapTemplates.clear();
}

CPropTemplateEquipment* CPropTemplateEquipment::GetTemplateByLevelQuality(
    unsigned short level, unsigned char quality)
{
    auto it = s_mapTemplates.find(LevelQualityKey(level, quality));
    if (it == s_mapTemplates.end() || it->second.empty())
        return nullptr;
    return PickOne(it->second);
}

CPropTemplateEquipment* CPropTemplateEquipment::GetTemplateByCondition(
    unsigned short level, unsigned char quality, unsigned short type, unsigned char profession)
{
    auto it = s_mapTemplates.find(LevelQualityKey(level, quality));
    if (it == s_mapTemplates.end() || it->second.empty())
        return nullptr;
    // A copy, so that filtering leaves the registered list as it was.
    std::vector<CPropTemplateEquipment*> pick = it->second;
    if (type != 0) {
        std::vector<CPropTemplateEquipment*> t;
        for (auto* e : pick)
            if (e->m_nType == type)
                t.push_back(e);
        pick.swap(t);
    }
    if (profession != 0) {
        std::vector<CPropTemplateEquipment*> w;
        for (auto* e : pick)
            if (e->m_nWork == profession)
                w.push_back(e);
        pick.swap(w);
    }
    if (pick.empty())
        return nullptr;
    return PickOne(pick);
}

CPropTemplateEquipment* CPropTemplateEquipment::GetTemplateByConditionID(
    unsigned short conditionID, const SDropPlayer* player)
{
    const SConditionData* row = CFormula::Inst().GetSConditionData(conditionID);
    if (!row)
        return nullptr;
    unsigned char profession = static_cast<uint8_t>(row->Profession);
    // The own-profession mark needs a player to resolve; rows with another profession work without
    // one.
    if (profession == CONDITION_OWN_WORK) {
        if (!player)
            return nullptr;
        profession = static_cast<uint8_t>(player->WorkID);
    }
    return GetTemplateByCondition(row->Level, static_cast<uint8_t>(row->Quality), row->Kind, profession);
}

CPropTemplateEquipment* CPropTemplateEquipment::GetTemplateByConditionID(
    unsigned short conditionID, const CPlayer* player)
{
    // The cast picks the SDropPlayer overload; a bare nullptr would fit both.
    if (!player)
        return GetTemplateByConditionID(conditionID, static_cast<const SDropPlayer*>(nullptr));
    const SDropPlayer who = SDropPlayer::Of(*player);
    return GetTemplateByConditionID(conditionID, &who);
}
