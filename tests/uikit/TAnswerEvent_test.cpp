// A server answer's event reaches the triggers that follow it, with the answer, and no
// other record's event; a trigger gone with its screen is no longer reached.
#include "uikit/TAnswerEvent.h"

#include "CommonFile/TClassTrigger1.h"
#include "protocol/ActivityMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SRankingScreen
{
    void OnRanking(CS2C_GetRechargePlayerRanking* answer) { Seen.push_back(answer->m_nOk); }

    std::vector<int> Seen;
};

TEST(AnswerEvent, ReachesItsFollowersWithTheAnswerOnlyWhileTheyLive)
{
    using Ranking = TAnswerEvent<CS2C_GetRechargePlayerRanking>;
    SRankingScreen screen;
    {
        TClassTrigger1<SRankingScreen, CS2C_GetRechargePlayerRanking*> follow(
            &screen, &SRankingScreen::OnRanking);
        Ranking::Follow(&follow);
        // Following again, as a screen built anew does, still runs it once.
        Ranking::Follow(&follow);
        CS2C_GetRechargePlayerRanking answer {};
        answer.m_nOk = 1;
        Ranking::Tell(answer);
        // Another answer's event is not this one.
        TAnswerEvent<CS2C_BuyLimitSale>::Tell(CS2C_BuyLimitSale {});
        EXPECT_EQ(screen.Seen, std::vector<int> { 1 });
    }
    CS2C_GetRechargePlayerRanking later {};
    later.m_nOk = 2;
    Ranking::Tell(later);
    EXPECT_EQ(screen.Seen, std::vector<int> { 1 });
}

} // namespace
