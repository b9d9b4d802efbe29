// The offline battle summary: the pieces of a statistics record in their order, the
// chests' lines, the dictionary's quality lines taken as templates of places, the
// dialog shown by the fast battle's answer and closed by its button.
#include "uikit/CRichTextFormatter.h"
#include "engine/CRichElement.h"
#include "engine/CRichText.h"
#include "protocol/SceneBattleMessages.h"
#include "support/ScreenFixture.h"
#include "ui/battle/COfflineBattleInfo.h"

#include <gtest/gtest.h>

namespace {

const char* const CLOSE = "Image_1:Image_14:Button_5";

// Each piece shows its values; the quality lines' ids follow the white one's.
const std::initializer_list<std::pair<const char*, const char*>> SUMMARY_TEXTS = {
    { "offline_battle_info", "[%d:%d:%d %s %d/%d/%d]" },
    { "offline_battle_info_exp", "exp %d|" },
    { "offline_battle_info_money", "gold %d|" },
    { "offline_battle_info_drop", "drop:" },
    { "offline_battle_info_drop_chest_2", "open(%s,%s,%d)" },
    { "offline_battle_info_drop_chest_1", "found(%s,%d,%s)" },
    { "new_player_scene", "Training" },
};
const std::initializer_list<std::pair<const char*, const char*>> QUALITY_TEXTS = {
    { "offline_battle_info_drop_white", "w%d " },
    { "offline_battle_info_drop_green", "g%d " },
    { "offline_battle_info_drop_blue", "b%d " },
    { "offline_battle_info_drop_purple", "p%d " },
    { "offline_battle_info_drop_orange", "o%d " },
    { "offline_battle_info_drop_artifact", "a%d " },
};

// The sample chest of kind 1 and its key, in their quality colours (no colour texts here).
const std::string CHEST = "#[Bronze Chest#]";
const std::string KEY = "#[Bronze Key#]";

SBattleStat Stat(uint32_t fought, uint32_t won, uint64_t ms)
{
    SBattleStat stat;
    stat.m_nBattleCount = fought;
    stat.m_nWinCount = won;
    stat.m_nTime = ms;
    return stat;
}

std::string Shown(const CRichTextFormatter* text)
{
    std::string shown;
    const CRichText* rich = text->GetRichText();
    for (size_t i = 0; i < rich->GetElementCount(); ++i)
        shown += rich->GetElement(i)->GetText();
    return shown;
}

} // namespace

class OfflineBattleInfoTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        AddTexts(SUMMARY_TEXTS);
        m_pInfo = new COfflineBattleInfo(nullptr, m_Scene.Get());
    }

    COfflineBattleInfo* m_pInfo = nullptr;
};

TEST_F(OfflineBattleInfoTest, ThePiecesOfARecordInTheirOrder)
{
    AddTexts(QUALITY_TEXTS);
    const std::string zeros = "[0:0:0 Training 0/0/0]";
    struct SCase
    {
        SBattleStat stat;
        std::string text;
    };
    std::vector<SCase> cases;
    // A record of zeros, as a fast battle that could not run leaves it.
    cases.push_back({ SBattleStat(), zeros });
    cases.push_back({ Stat(5, 3, 3725000), "[1:2:5 Training 5/3/2]" });
    // Hours are not capped at a day; the lost count is unsigned.
    cases.push_back({ Stat(2, 3, 90061000), "[25:1:1 Training 2/3/4294967295]" });
    SBattleStat gains;
    gains.m_nExp = 7;
    gains.m_nMoney = 9;
    cases.push_back({ gains, zeros + "exp 7|gold 9|" });
    SBattleStat money;
    money.m_nMoney = 9;
    cases.push_back({ money, zeros + "gold 9|" });
    // Only the qualities found, and the section always ends in a line break.
    SBattleStat drops;
    drops.m_nEquipmentCount = 4;
    drops.m_nEquipmentByQuality[0] = 1;
    drops.m_nEquipmentByQuality[3] = 3;
    cases.push_back({ drops, zeros + "drop:w1 p3 #r" });
    // Qualities counted without a total: no section.
    SBattleStat noTotal;
    noTotal.m_nEquipmentByQuality[5] = 2;
    cases.push_back({ noTotal, zeros });
    for (const SCase& c : cases)
        EXPECT_EQ(COfflineBattleInfo::FormatStat(c.stat), c.text);
}

TEST_F(OfflineBattleInfoTest, ChestsShowTheOpenedLineThenTheUnopenedOne)
{
    struct SCase
    {
        uint32_t found;
        uint32_t opened;
        std::string lines;
    };
    const SCase cases[] = {
        { 3, 3, "open(" + KEY + "," + CHEST + ",3)" },
        { 3, 0, "found(" + CHEST + ",3," + KEY + ")" },
        { 3, 1, "open(" + KEY + "," + CHEST + ",1)found(" + CHEST + ",2," + KEY + ")" },
        // More opened than found is bad data: no line of a wrapped count.
        { 1, 3, "open(" + KEY + "," + CHEST + ",3)" },
        { 0, 2, "" },
    };
    for (const SCase& c : cases) {
        SBattleStat stat;
        stat.m_nChestFound[0] = c.found;
        stat.m_nChestOpened[0] = c.opened;
        EXPECT_EQ(COfflineBattleInfo::FormatStat(stat), "[0:0:0 Training 0/0/0]" + c.lines)
            << c.found << "/" << c.opened;
    }
    SBattleStat gold;
    gold.m_nChestFound[2] = 1;
    EXPECT_EQ(
        COfflineBattleInfo::FormatStat(gold), "[0:0:0 Training 0/0/0]found(#[Gold Chest#],1,#[Gold Key#])");
}

TEST_F(OfflineBattleInfoTest, AQualityLineIsATemplateOfPlacesCutTo63Bytes)
{
    AddTexts({
        // Conversions a printf format would act on are only places here.
        { "offline_battle_info_drop_white", "w%s%n%x|" },
        { "offline_battle_info_drop_green", std::string(70, 'g').append("%d").c_str() },
    });
    SBattleStat drops;
    drops.m_nEquipmentCount = 2;
    drops.m_nEquipmentByQuality[0] = 5;
    drops.m_nEquipmentByQuality[1] = 6;
    EXPECT_EQ(COfflineBattleInfo::FormatStat(drops),
        "[0:0:0 Training 0/0/0]drop:w5|" + std::string(COfflineBattleInfo::QUALITY_LINE_BYTES, 'g') + "#r");
}

TEST_F(OfflineBattleInfoTest, AFastBattleAnswerShowsTheTwoHoursItStandsFor)
{
    ExpectLayoutComplete();
    EXPECT_EQ(COfflineBattleInfo::Inst(), m_pInfo);
    EXPECT_FALSE(m_pInfo->IsVisible());
    SBattleStat kept = Stat(40, 40, 3600000);
    SignIn(PlayerBlock().Scene(1).Diamonds(30).Statistics(kept));
    Receive<CS2C_FastBattle>(CMessageBody(sizeof(CS2C_FastBattle)).Put<uint32_t>(4, 2024));
    ASSERT_TRUE(m_pInfo->IsVisible());
    // Two hours at the recorded rate of 40 won battles an hour.
    const std::string shown = Shown(FrameIn<CRichTextFormatter>(m_pInfo, "Image_1:Image_14:Image_9:Image_1"));
    EXPECT_EQ(shown.rfind("[2:0:0 Green Meadow 80/80/0]", 0), 0u) << shown;
    EXPECT_EQ(Player()->GetDiamond(), 0u);

    // A second record replaces the first; the button closes it with the click sound.
    m_pInfo->ShowStat(SBattleStat());
    EXPECT_EQ(Shown(FrameIn<CRichTextFormatter>(m_pInfo, "Image_1:Image_14:Image_9:Image_1")), "[0:0:0 Green Meadow 0/0/0]");
    TakeSounds();
    ASSERT_TRUE(Click(m_pInfo, CLOSE));
    EXPECT_FALSE(m_pInfo->IsVisible());
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    EXPECT_EQ(SentBytes(), "");
}
