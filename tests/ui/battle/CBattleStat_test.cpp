/*
 * Checks the two statistics panels against known battle records. A record enters with the sign-in
 * and ReInit writes it to the labels; afterwards a battle result event makes both panels read the
 * player's record again. The labels are fetched by path in a fixed order, which the expected lists
 * have to follow.
 */
#include "ui/battle/BattlePageWidgets.h"
#include "ui/battle/BattlePageFixture.h"

#include "engine/CTextLabel.h"
#include "ui/battle/CBattleStat.h"
#include "ui/battle/CDropStat.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Labels(CUIFrame* panel, std::initializer_list<const char*> paths)
{
    std::vector<std::string> texts;
    for (const char* p : paths)
        texts.push_back(ScreenFixture::LabelText(panel, p));
    return texts;
}

// The order matches the expected rates in the table, and index 1, the seconds per battle, is also
// used on its own.
std::vector<std::string> Rates(CBattleStat* stat)
{
    return Labels(stat,
        { "Panel_1:Panel_2:Image_2:Text_1", "Panel_1:Panel_2:Image_4:Text_1_0",
            "Panel_1:Panel_2:Image_5:Text_1_1", "Panel_1:Panel_2:Image_6:Text_1_2",
            "Panel_1:Panel_2:Image_7:Text_1_3" });
}

TEST_F(BattlePageTest, TheRatesDivideIn64BitsAndShowZeroWithoutBattles)
{
    struct SCase
    {
        uint32_t fought, won, equipment, money;
        uint64_t ms;
        std::vector<std::string> rates; // money/h, s/battle, win %, battles/h, equipment %
    };
    // The second row in numbers: 30 money in 90000 ms is 30 * 3600000 / 90000 = 1200 an hour, 90 s
    // over 3 battles is 30 each, 2 of 3 won is 66.7 %, 3 battles in 90 s make 120 an hour, and 1
    // item in 3 battles is 33.3 %. Equipment may pass 100 %, as 8 items in 4 battles do. The last
    // row's money rate is 7200000000000000, far beyond 32 bits.
    const SCase cases[] = {
        { 0, 0, 0, 0, 0, { "0", "0", "0.0", "0", "0.0" } },
        { 3, 2, 1, 30, 90000, { "1200", "30", "66.7", "120", "33.3" } },
        // 100 000 money in an hour: the product needs more than 32 bits.
        { 10, 10, 0, 100000, 3600000, { "100000", "360", "100.0", "10", "0.0" } },
        // Battles without time: the rates per hour stay 0.
        { 4, 1, 8, 50, 0, { "0", "0", "25.0", "0", "200.0" } },
        // A quotient past 32 bits shows its low 32 bits as a signed number.
        { 1, 0, 0, 4000000000u, 2, { "-1570635776", "0", "0.0", "1800000", "0.0" } },
    };
    for (const SCase& c : cases) {
        SBattleStat stat;
        stat.m_nBattleCount = c.fought;
        stat.m_nWinCount = c.won;
        stat.m_nEquipmentCount = c.equipment;
        stat.m_nMoney = c.money;
        stat.m_nTime = c.ms;
        SignIn(StartingPlayer().Statistics(stat));
        m_pPage->ReInit();
        EXPECT_EQ(Rates(BattleStatOf(m_pPage)), c.rates) << c.fought << "/" << c.ms;
    }
}

TEST_F(BattlePageTest, TheDropsCountOrangeAndQualityFiveTogether)
{
    SBattleStat stat;
    // All counts differ, so a label showing the wrong quality is noticed. The last two share one
    // label: 5 + 6 = 11.
    const uint32_t byQuality[6] = { 1, 2, 3, 4, 5, 6 };
    std::copy(byQuality, byQuality + 6, stat.m_nEquipmentByQuality);
    stat.m_nOtherCount = 7;
    stat.m_nMoney = 800;
    stat.m_nExp = 900;
    SignIn(StartingPlayer().Statistics(stat));
    m_pPage->ReInit();
    const std::vector<std::string> expected { "1", "2", "3", "4", "11", "7", "800", "900" };
    // A lambda because the labels are read again after the event.
    auto drops = [&] {
        return Labels(DropStatOf(m_pPage),
            { "Panel_1_0:Panel_3:Text_6", "Panel_1_0:Panel_3:Text_7", "Panel_1_0:Panel_3:Text_8",
                "Panel_1_0:Panel_3:Text_9", "Panel_1_0:Panel_3:Text_10", "Panel_1_0:Panel_3:Text_9_0",
                "Panel_1_0:Panel_3:Text_10_0", "Panel_1_0:Panel_3:Text_10_0_0" });
    };
    EXPECT_EQ(drops(), expected);
    // A battle result refreshes both panels from the player's record.
    CPlayer* player = CPlayer::GetMainPlayer();
    // Writing to the record does not touch the labels; the event below does that.
    player->GetBattleStat().m_nExp = 901;
    player->GetBattleStat().m_nBattleCount = 2;
    player->GetBattleStat().m_nTime = 60000;
    player->Trigger(PLAYER_EVENT_BATTLE_RESULT, player);
    EXPECT_EQ(drops().back(), "901");
    // 60000 ms over 2 battles is 30 s each.
    EXPECT_EQ(Rates(BattleStatOf(m_pPage))[1], "30");
}

} // namespace
