// The transcript's battle lines: each battle the server starts is reported once its
// winner is known, in the order they began, even when several answers are read in one
// frame and a battle begins, ends and is let go before the transcript looks again; a
// battle a new start replaced before its end has none.
#include "program/CTranscript.h"
#include "battle/CBattle.h"
#include "protocol/SceneBattleMessages.h"
#include "support/BattleMessages.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr unsigned char IDLE = 0;

class TranscriptBattles : public ScreenFixture
{
protected:
    PlayerBlock StartingPlayer() const override { return PlayerBlock().Level(20).Scene(1).MaxScene(1); }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The program looks after every frame: the player is known before its battles.
        m_Transcript.Observe();
    }

    void StartIdleBattle(unsigned int seed)
    {
        Receive<CS2C_StartBattle>(StartBattleBody(IDLE, 0, seed,
            { { 1, 0, 0 }, { SBattleEntry::CREATE_ENEMY, 3, 1 }, { SBattleEntry::CREATE_ENEMY, 4, 2 } }));
        // Held: the result lets the player's own reference go.
        m_Battles.emplace_back(Player()->GetBattle());
    }

    // The line of a battle begun here, as the transcript should print it.
    std::string EndLine(size_t i) const
    {
        return "battle end: winner camp " + std::to_string(m_Battles.at(i)->GetWinCamp()) + "\n";
    }

    // The battle lines printed so far, and no others.
    std::string BattleLines()
    {
        std::istringstream printed(m_Out.str());
        std::string lines;
        for (std::string line; std::getline(printed, line);)
            if (line.rfind("battle end: ", 0) == 0)
                lines += line + "\n";
        m_Out.str("");
        return lines;
    }

    std::ostringstream m_Out;
    CTranscript m_Transcript { m_Out };
    std::vector<CReference<CBattle>> m_Battles;
};

TEST_F(TranscriptBattles, BattlesBegunAndEndedBetweenTwoLooksAreEachReportedInOrder)
{
    // Two battles, each ended by its result and let go, then a third one still running:
    // all read within one frame.
    StartIdleBattle(11);
    Receive<CS2C_BattleResult>(BattleResultBody(true));
    StartIdleBattle(22);
    Receive<CS2C_BattleResult>(BattleResultBody(false));
    StartIdleBattle(33);
    ASSERT_NE(m_Battles[0], m_Battles[1]);
    for (size_t i : { 0, 1 })
        ASSERT_NE(m_Battles[i]->GetWinCamp(), CBattle::WINNER_UNDECIDED) << i;
    ASSERT_EQ(m_Battles[2]->GetWinCamp(), CBattle::WINNER_UNDECIDED);

    m_Transcript.Observe();
    EXPECT_EQ(BattleLines(), EndLine(0) + EndLine(1));

    // The third is reported once, when its result ends it.
    m_Transcript.Observe();
    EXPECT_EQ(BattleLines(), "");
    Receive<CS2C_BattleResult>(BattleResultBody(true));
    m_Transcript.Observe();
    m_Transcript.Observe();
    EXPECT_EQ(BattleLines(), EndLine(2));
}

TEST_F(TranscriptBattles, ABattleReplacedBeforeItsEndHasNoLineAndHoldsNoneBack)
{
    // The second start comes while the first battle runs: the first is ended without a
    // winner; the second, ended by its result, is reported.
    StartIdleBattle(11);
    StartIdleBattle(22);
    Receive<CS2C_BattleResult>(BattleResultBody(true));
    ASSERT_EQ(m_Battles[0]->GetWinCamp(), CBattle::WINNER_UNDECIDED);
    ASSERT_FALSE(m_Battles[0]->IsRunning());

    m_Transcript.Observe();
    EXPECT_EQ(BattleLines(), EndLine(1));
}

} // namespace
