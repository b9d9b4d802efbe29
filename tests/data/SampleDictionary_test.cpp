// The shipped dictionary holds every text the client looks up by key, and each
// text has as many placeholders as its caller fills: a missing one runs the next
// value into the text, an extra one cuts the line short.
#include "data/CDictionary.h"
#include "engine/CFileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One expected dictionary entry. The count must match exactly, and 0 means that the text may hold
// no '%' except as "%%".
struct SKeyCase
{
    const char* Key;
    int Placeholders;
};

// The battle log: fighters, then amounts, in the order the battle code streams them.
const SKeyCase BATTLE_LINES[] = {
    { "battle_info_attack", 3 },
    { "battle_info_dodged", 0 },
    { "battle_info_crit", 0 },
    { "battle_info_life_leech", 2 },
    { "battle_info_reflect_damage", 2 },
    { "battle_info_stun", 1 },
    { "battle_info_silence", 1 },
    { "battle_info_bleed_buff_start", 1 },
    { "battle_info_bleed_buff_damage", 2 },
    { "battle_info_poison_buff_start", 1 },
    { "battle_info_poison_buff_damage", 2 },
    { "battle_info_freeze_buff_start", 1 },
    { "battle_info_freeze_buff_damage", 2 },
    { "battle_info_freeze_extra_damage", 3 },
    { "battle_info_skill_1_1_1", 3 },
    { "battle_info_skill_1_2_1", 3 },
    { "battle_info_skill_1_3_1", 3 },
    { "battle_info_skill_1_4_1", 2 },
    { "battle_info_skill_1_5_1", 3 },
    { "battle_info_skill_1_6_1", 3 },
    { "battle_info_skill_1_6_2", 1 },
    { "battle_info_skill_1_7_1", 2 },
    { "battle_info_skill_1_8_1", 2 },
    { "battle_info_skill_1_8_2", 1 },
    { "battle_info_skill_1_9_1", 3 },
    { "battle_info_skill_1_10_1", 3 },
    { "battle_info_skill_1_10_2", 1 },
    { "battle_info_skill_2_1_1", 3 },
    { "battle_info_skill_2_2_1", 2 },
    { "battle_info_skill_2_3_1", 3 },
    { "battle_info_skill_2_4_1", 1 },
    { "battle_info_skill_2_4_2", 3 },
    { "battle_info_skill_2_5_1", 3 },
    { "battle_info_skill_2_5_2", 2 },
    { "battle_info_skill_2_5_3", 2 },
    { "battle_info_skill_2_6_1", 2 },
    { "battle_info_skill_2_7_1", 3 },
    { "battle_info_skill_2_8_1", 2 },
    { "battle_info_skill_2_8_2", 3 },
    { "battle_info_skill_2_9_1", 3 },
    { "battle_info_skill_2_10_1", 3 },
    { "battle_info_skill_2_10_2", 3 },
    { "battle_info_skill_3_1_1", 3 },
    { "battle_info_skill_3_1_2", 1 },
    { "battle_info_skill_3_2_1", 3 },
    { "battle_info_skill_3_3_1", 3 },
    { "battle_info_skill_3_4_1", 2 },
    { "battle_info_skill_3_5_1", 2 },
    { "battle_info_skill_3_5_2", 1 },
    { "battle_info_skill_3_6_1", 2 },
    { "battle_info_skill_3_7_1", 2 },
    { "battle_info_skill_3_7_2", 2 },
    { "battle_info_skill_3_8_1", 2 },
    { "battle_info_skill_3_9_1", 3 },
    { "battle_info_skill_3_9_2", 1 },
    { "battle_info_skill_3_10_1", 3 },
    { "battle_info_skill_4_1_1", 3 },
    { "battle_info_skill_4_2_1", 2 },
    { "battle_info_skill_4_3_1", 3 },
    { "battle_info_skill_4_4_1", 3 },
    { "battle_info_skill_4_5_1", 2 },
    { "battle_info_skill_4_5_2", 3 },
    { "battle_info_skill_4_6_1", 2 },
    { "battle_info_skill_4_6_2", 2 },
    { "battle_info_skill_4_7_1", 2 },
    { "battle_info_skill_4_8_1", 3 },
    { "battle_info_skill_4_9_1", 2 },
    { "battle_info_skill_4_9_2", 2 },
    { "battle_info_skill_4_10_1", 3 },
    { "battle_info_skill_4_10_2", 1 },
    { "battle_info_skill_5_1_1", 3 },
    { "battle_info_skill_5_2_1", 3 },
    { "battle_info_skill_5_3_1", 3 },
    { "battle_info_skill_5_4_1", 3 },
    { "battle_info_skill_5_5_1", 2 },
    { "battle_info_skill_5_5_2", 2 },
    { "battle_info_skill_5_6_1", 3 },
    { "battle_info_skill_5_7_1", 2 },
    { "battle_info_skill_5_8_1", 3 },
    { "battle_info_skill_5_9_1", 3 },
    { "battle_info_skill_5_9_2", 3 },
    { "battle_info_skill_5_10_1", 3 },
    { "battle_info_skill_6_1_1", 3 },
    { "battle_info_skill_6_2_1", 3 },
    { "battle_info_skill_6_3_1", 1 },
    { "battle_info_skill_6_3_2", 2 },
    { "battle_info_skill_6_4_1", 2 },
    { "battle_info_skill_6_5_1", 2 },
    { "battle_info_skill_6_6_1", 3 },
    { "battle_info_skill_6_7_1", 3 },
    { "battle_info_skill_6_8_1", 3 },
    { "battle_info_skill_6_9_1", 3 },
    { "battle_info_skill_6_10_1", 1 },
};

// Battle results and gains: a gain's amount or item name follows its text directly.
const SKeyCase RESULT_LINES[] = {
    { "battle_find_chest_1", 2 },
    { "battle_find_chest_2", 2 },
    { "waiting_for_battle_start", 1 },
    { "battle_find_enemy", 0 },
    { "battle_enemy", 0 },
    { "battle_countdown", 1 },
    { "battle_victory", 0 },
    { "battle_defeat", 0 },
    { "battle_result", 0 },
    { "battle_waitting_nextbattle", 0 },
    { "battle_get_exp", 0 },
    { "battle_get_money", 0 },
    { "battle_get_diamond", 0 },
    { "battle_get_achievement", 0 },
    { "battle_get_military", 0 },
    { "battle_get_reputation", 0 },
    { "battle_get_ronglianzhi", 0 },
    { "battle_get_prop", 0 },
    { "level_up", 1 },
    { "consumed_prop", 1 },
    { "start_tiankongta", 1 },
    { "tiankongta_level_passed", 1 },
};

// Notices and prompts take no value.
const SKeyCase NOTICES[] = {
    { "Requset_failure", 0 },
    { "general_info_lack_coin", 0 },
    { "update_equip_reforg_lack_material", 0 },
    { "verification_error", 0 },
    { "already_online", 0 },
    { "no_pet", 0 },
    { "new_player_scene", 0 },
    { "buy_fast_battle", 0 },
    { "not_enough_challenge_count", 0 },
    { "general_info_lack_dimond", 0 },
    { "general_info_lack_fusion", 0 },
    { "general_info_lack_Level", 0 },
    { "general_info_lack_PVP", 0 },
    { "general_info_lack_achive", 0 },
    { "vip_TiSheng_failure", 0 },
    { "challenge_count_full", 0 },
    { "not_enough_buy_count", 0 },
    { "Activity_has_ended", 0 },
    { "Purchase_number_or_Diamond_not", 0 },
    { "Add_successfully", 0 },
    { "Delete_successfully", 0 },
    { "There_is_no_this_player", 0 },
    { "guild_find_non-guild", 0 },
    { "CreateConsortia_yiyou", 0 },
    { "CreateConsortia_failure", 0 },
    { "Consortia_Sign_failure", 0 },
    { "You_have_signed_in", 0 },
    { "Set_up_the_success", 0 },
    { "Have_speeduped", 0 },
    { "Research_finish", 0 },
    { "level_not_enough", 0 },
    { "equip_error_work", 0 },
    { "zhanli_not_enough", 0 },
    { "first_melting", 0 },
    { "first_institute", 0 },
    { "first_consortia", 0 },
    { "first_arena", 0 },
    { "melting_prompt", 0 },
    { "institute_prompt", 0 },
    { "consortia_prompt", 0 },
    { "arena_prompt", 0 },
    { "Success_zhuangbei", 0 },
    { "general_info_lack", 0 },
    { "This_is_not_Artifact", 0 },
    { "Artifact_is_max_level", 0 },
    { "AttributeChangeLevel", 0 },
    { "Only_purple_quality_or", 0 },
    { "Artifact_has_been_double_attribute", 0 },
    { "The_package_is_full", 0 },
    { "ArtifactLV1_is_max", 0 },
    { "ArtifactLV2_is_max", 0 },
    { "update_equip_reforg_5", 0 },
    { "All_Profession", 0 },
    { "Only_yuxuezhanshi", 0 },
    { "Only_jiazhajianji", 0 },
    { "Only_youlinlieshou", 0 },
    { "Only_meihuoyaoji", 0 },
    { "Only_muguangshengnv", 0 },
    { "Only_hanshuangnvwu", 0 },
    { "Have_received", 0 },
    { "You_are_not_VIP", 0 },
    { "You_have_Received", 0 },
    { "huodong_zhineng_mai", 0 },
    { "huodong_zhineng_mai_cishu", 0 },
    { "login_answer_timeout", 0 },
};

// The item description templates: each place the description writers fill. The head
// has a third place for "all_profession", which has none of its own.
const SKeyCase DESCRIPTION_TEMPLATES[] = {
    { "equipment_desc_head", 3 },
    { "equipment_desc_work", 1 },
    { "all_profession", 0 },
    { "equipment_desc_score", 1 },
    { "equipment_desc_strengthen", 1 },
    { "equipment_desc_attr_1", 2 },
    { "equipment_desc_attr_2", 2 },
    { "equipment_desc_attr_3", 2 },
    { "equipment_desc_append", 1 },
    { "equipment_desc_super", 1 },
    { "equipment_desc_special_super", 1 },
    { "equipment_desc_gem", 3 },
    { "equipment_desc_properties", 1 },
    { "attr_atk", 0 },
    { "attr_all_base", 0 },
};

// As the formatter reads a template: '%' and one character, "%%" being a literal '%'.
int CountPlaceholders(const std::string& text)
{
    int n = 0;
    // Reads from left to right and consumes '%' in pairs with what follows. "50%% %d%s" gives 2:
    // the "%%" is passed over as one literal, then "%d" and "%s" count one each. In "%%%d" the
    // first two characters belong together, which leaves one placeholder.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        // A '%' at the very end has no partner, so it is not taken for a literal and is counted
        // below, just as the formatter treats it.
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        ++n;
        // Steps over the marker character without looking at it, since any character will do.
        // After a trailing '%' this moves i past the end, and the loop condition then stops the
        // scan.
        ++i;
    }
    return n;
}

// Gives each test a dictionary freshly loaded from assets/. GoogleTest builds a new fixture object
// per test, so nothing a test does to m_Dict reaches the next one; only the search roots are
// shared and need restoring.
class SampleDictionaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = CFileUtils::Inst().GetSearchRoots();
        // The roots must be set before Init, so that the dictionary loaded is the one in assets/
        // and not one from the roots another test program setting left behind.
        CFileUtils::Inst().SetSearchRoots({ std::string(QV_SOURCE_DIR) + "/assets/" });
        m_Dict.Init();
    }
    // Runs after a failed ASSERT as well, so later tests in the same program find the roots they
    // expect.
    void TearDown() override { CFileUtils::Inst().SetSearchRoots(m_Saved); }

    // Checks a whole table of keys. Taking the array by reference lets the compiler deduce N, so a
    // row can be added to a table without changing a count anywhere.
    template <size_t N> void ExpectTexts(const SKeyCase (&cases)[N])
    {
        for (const SKeyCase& c : cases) {
            const SDictionaryItem* item = m_Dict.GetItemByKey(c.Key);
            // A missing key has no item to read, so this must stop before the lines below use the
            // pointer. ASSERT returns from this helper only and needs it to return void; the rest
            // of the table is then not checked. The two EXPECT lines let the loop go on, so one
            // run reports every wrong text up to there.
            ASSERT_NE(item, nullptr) << c.Key;
            // Needed beside the count: an empty text has no placeholders and would match a row
            // that expects 0.
            EXPECT_FALSE(item->Text.empty()) << c.Key;
            EXPECT_EQ(CountPlaceholders(item->Text), c.Placeholders) << c.Key << ": " << item->Text;
        }
    }

    std::vector<std::string> m_Saved;
    CDictionary m_Dict;
};

// The count belongs to the single line of text, not to the skill: "battle_info_skill_1_6_1" takes
// 3 values while "battle_info_skill_1_6_2" takes 1. When the battle code streams one value more or
// less, the table and the text must change together.
TEST_F(SampleDictionaryTest, BattleLinesHaveAPlaceForEveryValue)
{
    ExpectTexts(BATTLE_LINES);
}

// For the gain texts 0 is a real requirement. The formatter writes values without a placeholder at
// the end, so "battle_get_exp" gets its amount behind the text; a "%d" inside it would move the
// amount there and fail here.
TEST_F(SampleDictionaryTest, ResultAndGainLinesHaveAPlaceForEveryValue)
{
    ExpectTexts(RESULT_LINES);
}

// A notice that shows a percent sign has to write it as "%%". In "50% off" the '%' and the space
// after it count as one placeholder, and the check for 0 fails.
TEST_F(SampleDictionaryTest, NoticesAreThereWithoutPlaceholders)
{
    ExpectTexts(NOTICES);
}

// Names and prop names are wrapped in the colour texts: each must be a colour escape
// alone, or everything after it in the line takes the wrong colour or shows the markup.
TEST_F(SampleDictionaryTest, ColourTextsAreColourEscapes)
{
    // Eight keys are checked in all: the two sides of a battle and the prop qualities 0 to 5.
    std::vector<std::string> keys = { "battle_friend_color", "battle_enemy_color" };
    for (int q = 0; q <= 5; ++q)
        keys.push_back("prop_quality_color_" + std::to_string(q));
    for (const std::string& key : keys) {
        const std::string text = m_Dict.GetValueByKey(key.c_str());
        // "#c" and eight hex digits make 10 characters. The length comes first because the search
        // for a wrong digit, which starts at position 2, finds nothing in an empty or very short
        // text and would pass it.
        ASSERT_EQ(text.size(), 10u) << key;
        EXPECT_EQ(text.compare(0, 2, "#c"), 0) << key;
        // Starts behind the "#c", since '#' is not a hex digit and would be reported as a wrong
        // one. Upper and lower case are both accepted.
        EXPECT_EQ(text.find_first_not_of("0123456789abcdefABCDEF", 2), std::string::npos) << key;
    }
}

// Plain names such as "attr_atk" stand in the same table with 0, because they are put into the
// places of other templates and must not bring a place of their own.
TEST_F(SampleDictionaryTest, ItemDescriptionTemplatesHaveAPlaceForEveryValue)
{
    ExpectTexts(DESCRIPTION_TEMPLATES);
}

// Attribute change notices find an attribute's name by the id of "attr_str" plus
// the attribute's number, so the sixteen names sit on consecutive ids.
TEST_F(SampleDictionaryTest, AttributeNamesSitOnConsecutiveIDs)
{
    const SDictionaryItem* base = m_Dict.GetItemByKey("attr_str");
    // The id is read through this pointer below, so a missing first key has to end the test here.
    ASSERT_NE(base, nullptr);
    // n = 0 is "attr_str" itself, so the ids checked are base->ID to base->ID + 15. An entry
    // inserted within this run shifts the names after it and makes the notices show the wrong
    // attribute.
    for (unsigned int n = 0; n < 16; ++n)
        EXPECT_STRNE(m_Dict.GetValueByID(base->ID + n), "") << n;
}

// Item descriptions name all 31 attributes from "attr_str" on and the detail panel the
// ten equipment types from "prop_type_weapon" on, each by consecutive ids.
TEST_F(SampleDictionaryTest, ItemDescriptionNamesSitOnConsecutiveIDs)
{
    // Each run is given by the key of its first entry and its length: offsets 0 to 30 for the
    // attributes and 0 to 9 for the equipment types. The first run includes the sixteen names of
    // the test above.
    const struct
    {
        const char* First;
        unsigned int Count;
    } runs[] = { { "attr_str", 31 }, { "prop_type_weapon", 10 } };
    for (const auto& run : runs) {
        const SDictionaryItem* base = m_Dict.GetItemByKey(run.First);
        ASSERT_NE(base, nullptr) << run.First;
        // A gap does not end the loop, so all missing offsets are reported, each with the key its
        // run starts from.
        for (unsigned int n = 0; n < run.Count; ++n)
            EXPECT_STRNE(m_Dict.GetValueByID(base->ID + n), "") << run.First << " + " << n;
    }
}

TEST_F(SampleDictionaryTest, BuffAndChatLabelsHaveTexts)
{
    // The values are compared as C strings, by content and not by address, and a key without a
    // text shows up as "". The other keys are still checked after a failure.
    for (const char* key : { "buff_name_bleed", "buff_name_poison", "buff_name_freeze", "buff_name_stun",
             "buff_name_silence", "buff_name_2_7", "buff_name_6_10", "gr", "gh", "sj" })
        EXPECT_STRNE(m_Dict.GetValueByKey(key), "") << key;
}

} // namespace
