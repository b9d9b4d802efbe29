// Profession and pet data, and the combat formulas. The formulas replay on the
// server too, so they keep its single-precision operations in its order.
#include "data/CFormula.h"

#include "CommonFile/CTabFile.h"
#include "data/FloatTruncation.h"
#include "data/SkillTemplates.h"
#include "engine/CLogger.h"

#include <cstring>
#include <string>

namespace {

// Builds the records for professions and their pets and computes hit rate, critical rate and a
// weighted attribute total. LoadWorks has to run first, since it creates the records that
// LoadWorkTexts and LoadWorkGrowth look up by id and fill in. The formulas don't touch those
// records: they use the constants from SetCombatConstants and the weights from LoadZhanliWeights,
// which must be set before the first calculation. m_WorkData owns the records, so running
// LoadWorks again destroys them and invalidates pointers handed out earlier.
const int PROFESSIONS = 6;
const int PET_VARIANTS = 5;

// For example, "pet", 3 and "skill.txt" give config/works/pet3/skill.txt.
std::string WorkFile(const char* folder, int profession, const char* name)
{
    return "config/works/" + std::string(folder) + std::to_string(profession) + "/" + name;
}

void ReadFactors(const CTabFile& tab, SWorkData& work)
{
    // Rows are primary attributes and columns derived ones. Get takes the column first, hence j
    // before i.
    for (unsigned i = 0; i < CHAR_PRIMARY_ATTR_COUNT; ++i) {
        for (unsigned j = 0; j < CHAR_DERIVED_ATTR_COUNT; ++j)
            work.Factors[i][j] = tab.Get<float>(j, i, 0.f);
    }
}

void LogUnknownProfession(const char* path, unsigned row, unsigned short id)
{
    CLogger::Inst().Print("table %s: row %u names profession %u, which has no data; skipped", path, row,
        static_cast<unsigned>(id));
}

// Sets nothing but the action id and does not register the template with SkillTemplates; the work
// record becomes its owner.
std::unique_ptr<SSkillTemplate> MakeBasicAttack(unsigned short actionID)
{
    auto t = std::make_unique<SSkillTemplate>();
    t->ActionID = actionID;
    return t;
}

} // namespace

// Shares the range checks of the const lookup. Casting const away is allowed because LoadWorks
// creates the records as non-const objects.
SWorkData* CFormula::WorkSlot(unsigned short id)
{
    return const_cast<SWorkData*>(GetWorkDataByID(id));
}

const SWorkData* CFormula::GetWorkDataByID(unsigned short id) const
{
    // Ids start at 1, so 0 must be caught before the subtraction below. Ids inside the range may
    // still give null: 7 to 10, for example, belong to no record.
    if (id == 0 || id > m_WorkData.size())
        return nullptr;
    return m_WorkData[id - 1].get();
}

void CFormula::LoadWorks(CTabFile& tab)
{
    m_WorkData.clear();
    // Starts with empty slots. WORK_SLOTS must be at least 56, as the last pet is stored at 10 * 5
    // + 6 - 1 = 55.
    m_WorkData.resize(WORK_SLOTS);
    for (int p = 1; p <= PROFESSIONS; ++p) {
        auto work = std::make_unique<SWorkData>();
        // True for professions 1 to 3 and false for 4 to 6; the pets below follow the same split.
        work->Magic = p < 4;
        ReadTable(tab, WorkFile("work", p, "attrfromworklevel.txt"));
        ReadFactors(tab, *work);

        const std::string skillPath = WorkFile("work", p, "skill.txt");
        ReadTable(tab, skillPath);
        // Unlike the other tables here, this one is read by column name, so its columns may change
        // places but not names.
        for (unsigned row = 0; row < tab.GetRowCount(); ++row) {
            auto t = std::make_unique<SSkillTemplate>();
            t->SkillID = tab.Get<unsigned short>("SkillID", row, 0);
            t->ActionID = tab.Get<unsigned short>("ActionID", row, 0);
            t->Level = tab.Get<unsigned short>("Level", row, 0);
            t->Profession = static_cast<unsigned short>(p);
            t->Name = tab.Get<const char*>("Name", row, "");
            t->Desc = tab.Get<const char*>("Desc", row, "");
            t->Icon = tab.Get<const char*>("Icon", row, "");
            if (t->SkillID == 0)
                CLogger::Inst().Print(
                    "table %s: row %u has no skill id; not registered", skillPath.c_str(), row);
            // Must come before the move, which leaves t null. The template keeps its address when
            // work->Skills takes it over, so the registered pointer holds as long as that owner
            // keeps it.
            SkillTemplates::Add(t.get());
            work->Skills.push_back(std::move(t));
        }
        // Basic attacks 2 to 7 belong to professions 1 to 6.
        work->BasicAttack = MakeBasicAttack(static_cast<unsigned short>(p + 1));
        m_WorkData[p - 1] = std::move(work);

        SWorkData petFactors;
        ReadTable(tab, WorkFile("pet", p, "attrfromworklevel.txt"));
        ReadFactors(tab, petFactors);
        for (int k = 1; k <= PET_VARIANTS; ++k) {
            auto pet = std::make_unique<SWorkData>();
            pet->Magic = p < 4;
            std::memcpy(pet->Factors, petFactors.Factors, sizeof(pet->Factors)); // the same for all five
            pet->BasicAttack = MakeBasicAttack(1); // the generic basic attack
            // A pet's id is 10 x variant + profession, and its slot is one less: variant 2 of
            // profession 3 has id 23 and slot 22.
            m_WorkData[10 * k + p - 1] = std::move(pet);
        }
    }
}

void CFormula::LoadWorkTexts(CTabFile& tab)
{
    const char* path = "config/works/common.txt";
    ReadTable(tab, path);
    for (unsigned row = 0; row < tab.GetRowCount(); ++row) {
        SWorkData* work = WorkSlot(tab.Get<unsigned short>(0u, row, 0));
        if (work == nullptr) {
            LogUnknownProfession(path, row, tab.Get<unsigned short>(0u, row, 0));
            continue;
        }
        for (unsigned k = 0; k < SWorkData::TEXT_COUNT; ++k)
            work->Texts[k] = tab.Get<const char*>(k + 1, row, "");
    }
}

void CFormula::LoadWorkGrowth(CTabFile& tab)
{
    // Base and growth of attributes 0 to 15; the others stay 0.
    const char* path = "config/works/attrgrowth.txt";
    ReadTable(tab, path);
    for (unsigned row = 0; row < tab.GetRowCount(); ++row) {
        SWorkData* work = WorkSlot(tab.Get<unsigned short>(0u, row, 0));
        if (work == nullptr) {
            LogUnknownProfession(path, row, tab.Get<unsigned short>(0u, row, 0));
            continue;
        }
        // Base and growth alternate after the id: attribute 0 uses columns 1 and 2, attribute 15
        // uses columns 31 and 32.
        for (unsigned a = 0; a < 16; ++a) {
            work->Base[a] = tab.Get<float>(2 * a + 1, row, 0.f);
            work->Growth[a] = tab.Get<float>(2 * a + 2, row, 0.f);
        }
    }
}

void CFormula::SetCombatConstants()
{
    m_HitLevelFactor = 20.f;
    m_HitAddend = 100.f;
    m_DodgeLevelFactor = 20.f;
    m_DodgeAddend = 100.f;
    m_CriticalDiffFactor = 0.8f;
    m_CriticalLevelFactor = 10.f;
    m_CriticalAddend = 800.f;
}

void CFormula::LoadZhanliWeights(CTabFile& tab)
{
    const char* path = "config/works/zhanli.txt";
    ReadTable(tab, path);
    for (unsigned row = 0; row < tab.GetRowCount(); ++row) {
        const unsigned short index = tab.Get<unsigned short>(0u, row, 0);
        // The index comes from the file and is checked before it addresses the array. Attributes
        // the file does not name keep the weight they had.
        if (index < CHAR_ATTR_COUNT)
            m_ZhanliWeights[index] = tab.Get<float>(1u, row, 0.f);
        else
            CLogger::Inst().Print("table %s: row %u names attribute %u, which does not exist; skipped", path,
                row, static_cast<unsigned>(index));
    }
}

float CFormula::HitRate(int accuracy, int dodge, short attackerLevel, short defenderLevel) const
{
    // Both sides are cut to whole numbers before the division; dividing the untruncated floats
    // could give a different rate from the server's.
    const int n = TruncToInt32(
        static_cast<float>(accuracy) + static_cast<float>(attackerLevel) * m_HitLevelFactor + m_HitAddend);
    const int d = TruncToInt32(
        static_cast<float>(dodge) + static_cast<float>(defenderLevel) * m_DodgeLevelFactor + m_DodgeAddend);
    // Guards the division: a zero divisor counts as a certain hit. A negative ratio ends at the
    // lower bound.
    float x = d == 0 ? 1.f : static_cast<float>(n) / static_cast<float>(d);
    if (!(x > 0.1f))
        x = 0.1f;
    if (!(x < 1.f))
        x = 1.f;
    return x;
}

// Grows with the lead of critical over resistance and levels off, since the lead is also in the
// divisor. A lead of 500 at level 50 gives 500 / (400 + 500 + 800), about 0.29; a reduction of
// 1000 takes off 0.1 and leaves about 0.19.
float CFormula::CriticalRate(int critical, int resistance, unsigned short attackerLevel, int reduction) const
{
    // The integer difference wraps as the server's does.
    const int32_t diff
        = static_cast<int32_t>(static_cast<uint32_t>(critical) - static_cast<uint32_t>(resistance));
    const float fdiff = static_cast<float>(diff);
    // Negative once the resistance exceeds the critical by more than
    // 1000 + 12.5 x level: diff / d is then positive and ends at the cap. The
    // server computes the same, so the replay must too.
    const float d = m_CriticalDiffFactor * fdiff + static_cast<float>(attackerLevel) * m_CriticalLevelFactor
        + m_CriticalAddend;
    float x = d == 0.f ? 1.f : fdiff / d;
    // The reduction counts in ten-thousandths and is taken off before the cap: 0.8 less 0.2 still
    // ends at 0.5. Capping first would give 0.3.
    x = x - static_cast<float>(reduction) * 0.0001f;
    if (!(x > 0.f))
        x = 0.f;
    if (!(x < 0.5f))
        x = 0.5f;
    return x;
}

unsigned int CFormula::CalcCharZhanli(const SAttribute* attrs) const
{
    // The running total passes through a float at every step, so large totals
    // lose their low digits in exactly this order.
    uint32_t total = 0;
    // attrs must point to at least CHAR_ATTR_COUNT entries, in the same order as the weights.
    // Fractions are dropped at each step, not once at the end: two shares of 1.5 add up to 2, not
    // 3. Above 16777216 a float can't hold every whole number, so summing in integers would give
    // other totals.
    for (int a = 0; a < CHAR_ATTR_COUNT; ++a)
        total = TruncToUint32(
            static_cast<float>(total) + m_ZhanliWeights[a] * static_cast<float>(attrs[a].GetValue()));
    return total;
}
