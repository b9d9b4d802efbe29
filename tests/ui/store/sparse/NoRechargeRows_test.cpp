// A welfare table without accumulated-recharge rows, in a program of its own: the
// recharge condition reads no row that is not there, and nothing counts as collectable.
#include "data/CFormula.h"
#include "engine/CFileUtils.h"
#include "support/TempDir.h"
#include "ui/store/RechargeWelfarePage.h"
#include "ui/store/WelfarePage.h"
#include "ui/store/WelfareScreenFixture.h"

#include <gtest/gtest.h>

TEST(WelfareWithoutRechargeRows, TheConditionIsZeroAndNoRechargeRewardIsDue)
{
    CTempDir dir;
    dir.Write("config/welfare.txt",
        "type\tid\tr1\ta1\tr2\ta2\tr3\ta3\tr4\ta4\ttext\n"
        "1\t1\t999\t5000\t0\t0\t0\t0\t0\t0\tLogin day 1\n");
    const std::vector<std::string> saved = CFileUtils::Inst().GetSearchRoots();
    CFileUtils::Inst().SetSearchRoots({ dir.Path(), std::string(QV_SOURCE_DIR) + "/assets/" });
    CFormula::Inst().Init();
    ASSERT_TRUE(CFormula::Inst().GetSWelfareDataByType(WELFARE_RECHARGE).empty());

    SWelfareState state;
    state.ChargeAmount = 5000;
    ASSERT_NE(LogInMainPlayer(PlayerBlock().ExtendedTail(WelfareTail(state)), nullptr), nullptr);
    EXPECT_EQ(RechargeWelfarePage::GetCondition(), 0u);
    EXPECT_FALSE(WelfarePage::IsShowReceivePrompt(WELFARE_RECHARGE));
    // A record of an earlier table changes nothing.
    state.Records = { WelfareRecord(WELFARE_RECHARGE, 100, GetLocalTime()) };
    CPlayer::DestroyMainPlayer();
    ASSERT_NE(LogInMainPlayer(PlayerBlock().ExtendedTail(WelfareTail(state)), nullptr), nullptr);
    EXPECT_EQ(RechargeWelfarePage::GetCondition(), 0u);

    CPlayer::DestroyMainPlayer();
    CFileUtils::Inst().SetSearchRoots(saved);
}
