// A battle start tells the battle page when the next idle battle is due.
#include "HandlerWorld.h"
#include "data/LocalTime.h"
#include "protocol/SceneBattleMessages.h"
#include "ui/battle/CBattlePage.h"

#include <gtest/gtest.h>

namespace {

class BattleStartTimeTest : public HandlerTest
{
protected:
    void TearDown() override
    {
        CBattlePage::SetNextBattleTime(0);
        HandlerTest::TearDown();
    }
};

TEST_F(BattleStartTimeTest, TheNextBattleIsDueFortyFiveSecondsAfterTheStart)
{
    CBattlePage::SetNextBattleTime(1); // whatever the wait message said before
    const uint64_t before = GetLocalTime();
    // An idle battle of the player against one enemy.
    CBufFile fighters;
    fighters.Write<unsigned char>(1);
    fighters.Write<unsigned char>(0);
    fighters.Write<unsigned char>(3);
    fighters.Write<unsigned char>(3);
    fighters.Write<unsigned short>(1);
    Send<CS2C_StartBattle>(
        CMessageBody(24).Put<unsigned char>(4, 0).Put<unsigned char>(5, 2).Put<unsigned int>(16, 7).Tail(
            fighters));
    const uint64_t after = GetLocalTime();
    ASSERT_NE(m_pPlayer->GetBattle(), nullptr);
    EXPECT_GE(CBattlePage::GetNextBattleTime(), before + 45000);
    EXPECT_LE(CBattlePage::GetNextBattleTime(), after + 45000);
}

} // namespace
