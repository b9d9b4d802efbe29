/*
 * Loads the tables under assets/ through CDictionary and CFormula and checks that rows are
 * present, that thresholds rise and that ids in one table lead to rows in another. The fixture
 * points the shared file search at assets/ and empties the shared log first, so a line found in
 * the log after loading comes from that load. The last test loads twice into one CFormula and
 * compares what the lookups and a seeded draw give.
 */
#include "CommonFile/SRand.h"
#include "battle/CSkill.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "engine/CFileUtils.h"
#include "engine/CLogger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The game data shipped in assets/: every table loads without a complaint and
// the values hang together well enough to play on.
class SampleDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = CFileUtils::Inst().GetSearchRoots();
        CFileUtils::Inst().SetSearchRoots({ std::string(QV_SOURCE_DIR) + "/assets/" });
        CLogger::Inst().Clear();
    }
    // The file search is shared by the whole test program, so the roots are put back here.
    // TearDown also runs when an ASSERT has ended the test early.
    void TearDown() override { CFileUtils::Inst().SetSearchRoots(m_Saved); }

    std::vector<std::string> m_Saved;
};

TEST_F(SampleDataTest, LoadsEveryTableWithoutALogLine)
{
    CDictionary dict;
    dict.Init();
    CFormula f;
    f.Init();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(CLogger::Inst().Lines().empty()) << CLogger::Inst().Lines().front();

    EXPECT_STRNE(dict.GetValueByKey("Requset_failure"), "");
    EXPECT_STRNE(dict.GetValueByKey("general_info_lack_coin"), "");

    // Six professions, each with its texts, skills and growth, and five pets.
    for (unsigned short p = 1; p <= 6; ++p) {
        const SWorkData* work = f.GetWorkDataByID(p);
        ASSERT_NE(work, nullptr) << p;
        EXPECT_FALSE(work->Texts[0].empty()) << p;
        ASSERT_EQ(work->Skills.size(), 10u) << p;
        for (const auto& skill : work->Skills) {
            // The lookup by id must give the very object the profession holds, not an equal copy,
            // so the pointers are compared.
            EXPECT_EQ(CSkill::GetTemplateByID(skill->SkillID), skill.get());
            // Each profession has a block of ten action ids starting at 8, and the last digit of
            // SkillID picks the place in it. For p = 2 and SkillID 13 that is 8 + 10 + 2 = 20.
            EXPECT_EQ(
                skill->ActionID, 8 + (p - 1) * 10 + (skill->SkillID - 1) % 10); // the profession's skills
            EXPECT_FALSE(skill->Name.empty());
        }
        EXPECT_GT(work->Base[CHAR_ATTR_HP], 0.f) << p;
        EXPECT_GT(work->Factors[3][0], 0.f) << p;
        for (unsigned short k = 1; k <= 5; ++k) {
            // Pet rows share the table with the professions: pet k of profession p has id 10 * k +
            // p, so the ids run from 11 to 16 for the first pet and from 51 to 56 for the fifth.
            const SWorkData* pet = f.GetWorkDataByID(10 * k + p);
            ASSERT_NE(pet, nullptr);
            EXPECT_FALSE(pet->Texts[0].empty());
            EXPECT_GT(pet->Base[CHAR_ATTR_HP], 0.f);
        }

        // A new character has positive HP, attack and combat power.
        SAttribute attrs[CHAR_ATTR_COUNT];
        // The order matters: the second call works on the array that the first has filled for
        // level 1, and the combat power is then taken from the result.
        work->CalcAttrFromWorkLevel(1, attrs);
        work->CalcBattleAttrFromBaseAttr(attrs);
        EXPECT_GT(attrs[CHAR_ATTR_HP].GetValue(), 0) << p;
        EXPECT_GT(attrs[CHAR_ATTR_ATTACK_MAX].GetValue(), attrs[CHAR_ATTR_ATTACK_MIN].GetValue()) << p;
        EXPECT_GT(f.CalcCharZhanli(attrs), 0u) << p;
    }

    // Levels rise, and every level's experience is reachable.
    ASSERT_NE(f.GetLevelDataByLevel(1), nullptr);
    EXPECT_EQ(f.GetLevelDataByLevel(1)->Experience, 0u);
    // The loop ends at the first level without a row. The row for lv - 1 is present each time,
    // either from the ASSERT on level 1 or from the loop condition of the step before.
    for (unsigned short lv = 2; f.GetLevelDataByLevel(lv) != nullptr; ++lv)
        EXPECT_GT(f.GetLevelDataByLevel(lv)->Experience, f.GetLevelDataByLevel(lv - 1)->Experience) << lv;

    // Tables read by every later system are present.
    for (unsigned char lv = 1; lv <= 20; ++lv) {
        EXPECT_NE(f.GetStrengthenDataByLevel(lv), nullptr);
        EXPECT_NE(f.GetAppendDataByLevel(lv), nullptr);
    }
    EXPECT_NE(f.GetFosterDataByVIPLevel(0), nullptr);
    EXPECT_NE(f.GetCloakStrengthenData(1), nullptr);
    EXPECT_NE(f.GetPetFosterData(0), nullptr);
    EXPECT_EQ(f.GetPetSkillNeedStar(0), 1);
    EXPECT_NE(f.GetOpenHoleDataByIndex(4), nullptr);
    EXPECT_NE(f.GetArtifactDevourDataByLV(9), nullptr);
    EXPECT_GT(f.GetPrayDiamodNum(), 0);
    EXPECT_FALSE(f.GetNingshenhuaye().empty());
    EXPECT_NE(f.GetAchievementData(10), nullptr);
    EXPECT_NE(f.GetMilitaryRankData(9), nullptr);
    EXPECT_NE(f.GetVipkData(10), nullptr);
    EXPECT_NE(f.GetAmuletData(10), nullptr);
    EXPECT_NE(f.GetConsortiaData(10), nullptr);
    EXPECT_NE(f.GetConsortiaBattleData(1), nullptr);
    EXPECT_NE(f.GetStoreData(0), nullptr);
    EXPECT_NE(f.GetConsortiaStoreData(0), nullptr);
    EXPECT_NE(f.GetSConditionData(1005), nullptr);
    EXPECT_NE(f.GetChongzhiData(7), nullptr);
    EXPECT_EQ(f.GetStageByAmount(1000000), 5);
    EXPECT_NE(f.GetTiankongtaBattleData(20), nullptr);
    // Each of the three types must have a row for level 1, at least one battle for VIP level 0 and
    // a material id other than 0.
    for (unsigned char type = 0; type < 3; ++type) {
        const SDailyBattleData* daily = f.GetDailyBattleDataByType(type);
        ASSERT_NE(daily, nullptr);
        EXPECT_NE(daily->GetLevelData(1), nullptr);
        EXPECT_GT(daily->GetVipBattleCount(0), 0);
        EXPECT_NE(f.GetDailyBattleMaterial(type), 0);
    }
    EXPECT_NE(f.GetBossChallengeMaterial(), 0);
    EXPECT_NE(f.GetPvPMaterial(), 0);
    for (unsigned char type = 1; type <= 6; ++type)
        EXPECT_FALSE(f.GetSWelfareDataByType(type).empty()) << int(type);
}

TEST_F(SampleDataTest, ThresholdsRiseAndWelfareRewardsNameKnownThings)
{
    CFormula f;
    f.Init();
    // Each row is compared with the one before it and an equal threshold fails too. VIP rows are
    // compared from 0 upwards, the two rank tables from 1.
    for (unsigned short v = 1; f.GetVipkData(v) != nullptr; ++v)
        EXPECT_GT(f.GetVipkData(v)->ExpRequired, f.GetVipkData(v - 1)->ExpRequired);
    for (unsigned short r = 2; f.GetAchievementData(r) != nullptr; ++r)
        EXPECT_GT(f.GetAchievementData(r)->PointsRequired, f.GetAchievementData(r - 1)->PointsRequired);
    for (unsigned short r = 2; f.GetMilitaryRankData(r) != nullptr; ++r)
        EXPECT_GT(f.GetMilitaryRankData(r)->PointsRequired, f.GetMilitaryRankData(r - 1)->PointsRequired);
    // Unlike the thresholds, the number of slots may stay the same from one star to the next, but
    // it must not drop.
    for (unsigned char s = 1; f.GetPetStarData(s + 1) != nullptr; ++s)
        EXPECT_GE(f.GetPetStarData(s + 1)->SkillSlots, f.GetPetStarData(s)->SkillSlots);
    for (unsigned char type = 1; type <= 6; ++type) {
        for (const SWelfareData* row : f.GetSWelfareDataByType(type)) {
            for (int k = 0; k < 4; ++k) {
                const uint16_t id = row->RewardID[k];
                // An id above 1000 must lead to a condition row. Of the others, 990 to 997 are
                // refused: 989 and 998 pass, 990 does not.
                if (id > 1000)
                    EXPECT_NE(f.GetSConditionData(id), nullptr) << id; // one equipment by condition
                else
                    EXPECT_TRUE(id < 990 || id >= 998) << id;
            }
        }
    }
}

} // namespace

// Loading again gives the same tables, not the rows twice: a doubled VIP table would
// find rows for levels that have none, and a doubled pet-skill list would change
// which skill a seeded draw picks.
TEST_F(SampleDataTest, ASecondLoadGivesTheSameTables)
{
    CFormula f;
    // One digit per looked-up level shows which rows exist, then twenty draws from a fixed state
    // show the pet-skill list. The commas keep ids apart, so 1 and 12 do not read like 11 and 2.
    auto fingerprint = [&f] {
        std::string out;
        for (unsigned short v = 0; v < 40; ++v)
            out += f.GetVipkData(v) ? '1' : '0';
        for (unsigned short l = 0; l < 120; ++l)
            out += f.GetLevelDataByLevel(l) ? '1' : '0';
        SRand::Inst()->m_State = 77;
        for (int i = 0; i < 20; ++i)
            out += "," + std::to_string(CSkill::GetRandomPetSkill());
        return out;
    };
    // The generator is shared with other tests, and each fingerprint overwrites its state, so the
    // state is kept here and put back at the end.
    const uint32_t saved = SRand::Inst()->m_State;
    f.Init();
    const std::string first = fingerprint();
    f.Init();
    EXPECT_EQ(fingerprint(), first);
    SRand::Inst()->m_State = saved;
}
