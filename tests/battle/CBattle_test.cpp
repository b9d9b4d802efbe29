/*
 * Plays whole battles and checks their course, their end and what they leave behind. A battle runs
 * its first turn inside BeginBattle and then waits out its pauses on the client object's wheel,
 * one UpdateTime a tick, or is played to the end at once by ForceEndBattle. With the same seed and
 * fighters both ways must give the same winner, time, generator state, HP, MP and log. The battle
 * log, the logger, the wheel and the global generator are shared by the tests, so the log is
 * emptied before a measured run and battles are ended before a test leaves.
 */
#include "CommonFile/TClassTrigger.h"
#include "battle/ECharEvent.h"
#include "engine/CLogger.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"
#include "support/BattleWorld.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Remembers how the battle ended for it.
class CResultFighter : public CCharacter
{
public:
    using CCharacter::CCharacter;
    // The results are appended, not assigned, so a second call or a win and a loss for the same
    // fighter would show in the string.
    void OnWin(CBattle*) override { m_Result += "win;"; }
    void OnLose(CBattle*) override { m_Result += "lose;"; }
    std::string m_Result;
};

// Fills the creation context by hand because the fighter must be a CResultFighter from its
// construction on. Without withSkill it has nothing to use, so its turns do nothing and take no
// time. Attributes left out of the list are not set; with an empty list the fighter enters the
// battle dead.
CResultFighter* MakeResultFighter(const char* name, TAttrList attrs, bool withSkill = true)
{
    LoadBattleData();
    SCharacterCreateContext ctx;
    std::strncpy(ctx.m_szName, name, sizeof(ctx.m_szName) - 1);
    ctx.m_nType = 3;
    ctx.m_nLevel = 1;
    for (const auto& a : attrs)
        ctx.m_nAttrs[a.first] = a.second;
    CResultFighter* c = new CResultFighter(ctx);
    if (withSkill)
        c->AddSkill(new CSkill(1));
    return c;
}

// Advances the client object's wheel until the battle ends; the ticks it took.
unsigned int RunOnWheel(CBattle* battle, unsigned int limit = 10000000)
{
    unsigned int ticks = 0;
    // The limit turns a battle that never ends into a failed check in the caller instead of a
    // hanging test run.
    while (battle->IsRunning() && ticks < limit) {
        CGame::Inst()->UpdateTime();
        ++ticks;
    }
    return ticks;
}

// Text that ends in a line break yields no empty last entry, and an empty text yields no entries
// at all.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// "[round] attacker" of every attack line.
std::vector<std::string> Attackers(const std::string& log)
{
    std::vector<std::string> out;
    for (const std::string& line : Lines(log)) {
        const size_t open = line.find("#[");
        const size_t colon = line.find(':', open);
        const size_t close = line.find("#]", colon);
        // This test has to come before the substr calls: in a line without a name the positions
        // are npos. Lines of skills, pauses or other events are passed over because they lack "
        // hits ".
        if (line.find(" hits ") == std::string::npos || open == std::string::npos)
            continue;
        // "[1] #[F:A#] hits #[E:X#] for 5 " becomes "[1] A": the first name in the line is the
        // attacker, and its camp letter before the colon is dropped.
        out.push_back(line.substr(0, line.find(']') + 1) + " " + line.substr(colon + 1, close - colon - 1));
    }
    return out;
}

// Fighters who cannot kill each other quickly: many turns, every attack drawing.
CCharacter* Sturdy(const char* name, int hp)
{
    // The damage ranges from 5 to 9, and dodge, critical, block and counterattack can all come up,
    // so a battle that makes one draw too many or too few soon drifts away from its reference.
    return MakeAttacker(name,
        { { CHAR_ATTR_HP, hp }, { CHAR_ATTR_ATTACK_MIN, 5 }, { CHAR_ATTR_ATTACK_MAX, 9 },
            { CHAR_ATTR_ACCURACY, 100 }, { CHAR_ATTR_DODGE, 40 }, { CHAR_ATTR_CRITICAL, 30 },
            { CHAR_ATTR_BLOCK, 1500 }, { CHAR_ATTR_COUNTERATTACK, 2000 } });
}

// All that two runs of the same battle are compared by. The generator state is part of it, so a
// run that reaches the same HP with a different series of draws still counts as different.
struct SEndState
{
    unsigned char winner = 0;
    uint32_t elapsed = 0;
    uint32_t rand = 0;
    // HP and MP in pairs, in slot order. Empty slots leave no gap, so only battles with the same
    // line-up can be compared.
    std::vector<int32_t> hpMp;
    std::string log;
    // GoogleTest prints this when a comparison fails. The log is given by its length only, so two
    // logs of equal length but different text look the same in the message.
    friend std::ostream& operator<<(std::ostream& out, const SEndState& s)
    {
        out << "winner " << int(s.winner) << " time " << s.elapsed << " rand " << s.rand << " hp/mp";
        for (int32_t v : s.hpMp)
            out << ' ' << v;
        return out << " log " << s.log.size() << " bytes";
    }
    bool operator==(const SEndState& o) const
    {
        return winner == o.winner && elapsed == o.elapsed && rand == o.rand && hpMp == o.hpMp && log == o.log;
    }
};

// The log is handed in because TakeLog empties the channel: the caller decides when to take it and
// may pass other text when it is not to be compared.
SEndState EndState(CBattle* battle, std::string log)
{
    SEndState s;
    s.winner = battle->GetWinCamp();
    s.elapsed = battle->GetBattleTime();
    s.rand = battle->GetRand().m_State;
    for (unsigned char slot = 0; slot < CBattle::SLOT_COUNT; ++slot) {
        if (CCharacter* c = battle->GetCharacter(slot)) {
            s.hpMp.push_back(c->GetAttr(CHAR_ATTR_HP));
            s.hpMp.push_back(c->GetAttr(CHAR_ATTR_MP));
        }
    }
    s.log = std::move(log);
    return s;
}

// Three against two, every roll in play.
CBattle* DuelOfFive(uint32_t seed)
{
    // Slots 0 and 1 against 3 and 4, with slot 2 empty. Two calls with one seed give separate
    // battles that must run alike, which the comparisons below are built on.
    return NewBattle(
        { Sturdy("A", 120), Sturdy("B", 90), nullptr, Sturdy("X", 100), Sturdy("Y", 110) }, seed);
}

TEST(BattleTest, ReplaysOnTheWheelToAWinnerWithEveryDrawOnItsOwnGenerator)
{
    CReference<CBattle> battle(DuelOfFive(77));
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    // A marker in the global generator. It must still be there at the end, as one draw from it
    // would make the replay depend on what else the client does.
    SRand::Inst()->m_State = 4242;

    battle->BeginBattle();
    ASSERT_TRUE(battle->IsRunning());
    // The first turn ran at once: a bolt of 400 ms is its first pause.
    EXPECT_EQ(battle->GetBattleTime(), 400u);
    const unsigned int ticks = RunOnWheel(battle);

    EXPECT_FALSE(battle->IsRunning());
    // A real camp, 0 or 1, has to win; a battle without a winner would not do here.
    EXPECT_LE(battle->GetWinCamp(), 1);
    // The wheel waited out every pause but the first turn's, which began at tick 0.
    EXPECT_EQ(ticks, battle->GetBattleTime());
    EXPECT_EQ(SRand::Inst()->m_State, 4242u);
    const std::vector<std::string> lines = Lines(CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG));
    ASSERT_GT(lines.size(), 10u);
    int round = 1;
    for (const std::string& line : lines) {
        ASSERT_EQ(line[0], '[') << line;
        // stoi stops at the closing bracket, so "[12] ..." gives 12.
        const int r = std::stoi(line.substr(1));
        // The round may stay or rise by one from line to line; a step back or a skipped round
        // fails.
        EXPECT_TRUE(r == round || r == round + 1) << line;
        round = r;
    }
    // The loser's camp has nobody alive, the winner's somebody.
    const int winner = battle->GetWinCamp();
    for (int camp = 0; camp < 2; ++camp) {
        CCharacter* out[6];
        int alive = 0;
        for (unsigned char pos = 0; pos < 3; ++pos) {
            CCharacter* c = battle->GetCharacter(static_cast<unsigned char>(camp * 3 + pos));
            // Empty slots come back as null and count as nobody. Camp 1, position 1 is slot 4.
            alive += c && c->IsAlive();
        }
        (void)out;
        EXPECT_EQ(alive > 0, camp == winner) << camp;
    }
}

// Turns alternate between the camps: slots 0, 3, 1, 4, 2, 5. Dead and empty slots are skipped
// without taking a turn, so in the second case X in slot 3 opens, followed by B in slot 1 and Y in
// slot 4.
TEST(BattleTest, TurnOrderAndRoundsFollowTheSlots)
{
    struct SCase
    {
        const char* name;
        std::vector<const char*> slots; // "" empty, "-" present but dead
        std::vector<std::string> firstAttackers;
    };
    // Without counterattacks, so every attack line is a turn.
    const SCase cases[] = {
        { "one each", { "A", "", "", "X" }, { "[1] A", "[1] X", "[2] A", "[2] X", "[3] A", "[3] X" } },
        { "dead, present, empty", { "-", "B", "", "X", "Y", "" },
            { "[1] X", "[1] B", "[1] Y", "[2] X", "[2] B", "[2] Y" } },
        { "full", { "A", "B", "C", "X", "Y", "Z" },
            { "[1] A", "[1] X", "[1] B", "[1] Y", "[1] C", "[1] Z", "[2] A" } },
    };
    for (const SCase& c : cases) {
        std::vector<CCharacter*> fighters;
        // An empty name leaves the slot free, while "-" puts in a fighter with 0 HP, which is
        // there but must be passed over.
        for (const char* name : c.slots) {
            if (!name[0])
                fighters.push_back(nullptr);
            else if (name[0] == '-')
                fighters.push_back(MakeAttacker("dead", { { CHAR_ATTR_HP, 0 } }));
            else
                fighters.push_back(
                    MakeAttacker(name, { { CHAR_ATTR_HP, 100000 }, { CHAR_ATTR_ATTACK_MAX, 3 } }));
        }
        SBattleCreateContext ctx;
        ctx.m_nSeed = 5;
        for (size_t i = 0; i < fighters.size(); ++i)
            ctx.m_pCharacters[i] = fighters[i];
        CReference<CBattle> battle(new CBattle(ctx, 0));
        CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
        battle->BeginBattle();
        // A fixed stretch is enough: with 100000 HP and at most 3 attack the battle is not run to
        // its end, only far enough for the first rounds.
        for (int t = 0; t < 12000; ++t)
            CGame::Inst()->UpdateTime();
        std::vector<std::string> attackers = Attackers(CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG));
        // Checked before the resize, which would otherwise fill a list that is too short with
        // empty strings.
        ASSERT_GE(attackers.size(), c.firstAttackers.size()) << c.name;
        attackers.resize(c.firstAttackers.size());
        EXPECT_EQ(attackers, c.firstAttackers) << c.name;
        // Takes this battle off the wheel before the next case advances it. The lines this writes
        // are thrown away by the next TakeLog.
        battle->ForceEndBattle();
    }
}

TEST(BattleTest, ForceEndFromAnyPointReachesTheSameEndState)
{
    CReference<CBattle> paced(DuelOfFive(2024));
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    paced->BeginBattle();
    const unsigned int ticks = RunOnWheel(paced);
    const SEndState expected = EndState(paced, CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG));
    // Keeps the stops below apart and in range: with more than 3000 ticks, half of them lies past
    // 601 and ticks - 1000 past 2000.
    ASSERT_GT(ticks, 3000u);

    // Right after the start, on a pause's first and last tick, mid-way, in the final second.
    for (unsigned int stop : { 0u, 1u, 599u, 600u, 601u, ticks / 2, ticks - 1000, ticks - 1 }) {
        CReference<CBattle> battle(DuelOfFive(2024));
        battle->BeginBattle();
        for (unsigned int t = 0; t < stop; ++t)
            CGame::Inst()->UpdateTime();
        // If the battle were already over, the forced end would do nothing and the comparison
        // would prove nothing about it.
        ASSERT_TRUE(battle->IsRunning()) << stop;
        battle->ForceEndBattle();
        EXPECT_FALSE(battle->IsRunning()) << stop;
        // The channel holds the lines of the paced part followed by those of the forced part;
        // together they must read exactly like the log of the run that was paced throughout.
        EXPECT_EQ(EndState(battle, CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG)), expected) << stop;
        // Nothing is left on the wheel: the end state stays as it is.
        for (int t = 0; t < 3000; ++t)
            CGame::Inst()->UpdateTime();
        battle->ForceEndBattle(); // ended: nothing
        EXPECT_EQ(CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG), "") << stop;
        // The channel was just found empty, so the expected log is passed in and only winner,
        // time, generator, HP and MP are compared again.
        EXPECT_EQ(EndState(battle, expected.log), expected) << stop;
    }
}

TEST(BattleTest, AKeptTriggerFindsTheEndedLoopAndDoesNothing)
{
    CReference<CBattle> battle(NewBattle({ Sturdy("A", 50), nullptr, nullptr, Sturdy("X", 50) }, 9, 1));
    battle->BeginBattle();
    // Past the first pause of 400 ms, so the battle is ended while it is waiting on the wheel.
    for (int t = 0; t < 700; ++t)
        CGame::Inst()->UpdateTime();
    battle->ForceEndBattle();
    // Taken without the log, as only the battle's own state is to stay unchanged over the 5000
    // ticks that follow.
    const SEndState ended = EndState(battle, "");
    for (int t = 0; t < 5000; ++t)
        CGame::Inst()->UpdateTime();
    EXPECT_TRUE(EndState(battle, "") == ended);
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
}

TEST(BattleTest, WinnerAndEveryFightersResult)
{
    // X reflects ten times what it takes: A's blow kills X and its reflection A,
    // in the same turn. Camp 0 is asked first, so camp 1 wins.
    CResultFighter* a = MakeResultFighter(
        "A", { { CHAR_ATTR_HP, 10 }, { CHAR_ATTR_ATTACK_MIN, 50 }, { CHAR_ATTR_ATTACK_MAX, 50 } });
    // Removes the chance of a miss, on which the deaths in this one turn would otherwise depend.
    a->AddSpecialState(SPECIAL_STATE_ALWAYS_HIT);
    CResultFighter* x = MakeResultFighter("X", { { CHAR_ATTR_HP, 10 }, { CHAR_ATTR_REFLECTION, 100000 } });
    CReference<CBattle> both(NewBattle({ a, nullptr, nullptr, x }, 3));
    both->BeginBattle();
    both->ForceEndBattle();
    EXPECT_FALSE(a->IsAlive());
    EXPECT_FALSE(x->IsAlive());
    EXPECT_EQ(both->GetWinCamp(), 1);
    EXPECT_EQ(a->m_Result, "lose;");
    EXPECT_EQ(x->m_Result, "win;");

    // Nobody alive from the start: nobody could act, everybody loses, and the battle
    // still takes its last second.
    CResultFighter* d0 = MakeResultFighter("D0", {});
    CResultFighter* d1 = MakeResultFighter("D1", {});
    // D0 stands in slot 0 and D1 in slot 4, so both camps have a member but no one who can act.
    CReference<CBattle> none(NewBattle({ d0, nullptr, nullptr, nullptr, d1 }, 3));
    none->BeginBattle();
    // There is no turn to play, but the end still waits on the wheel for the last pause, so
    // BeginBattle does not finish the battle itself.
    EXPECT_TRUE(none->IsRunning());
    EXPECT_EQ(RunOnWheel(none), CBattle::FINAL_PAUSE);
    EXPECT_EQ(none->GetWinCamp(), CBattle::WINNER_NOBODY);
    EXPECT_EQ(none->GetBattleTime(), CBattle::FINAL_PAUSE);
    EXPECT_EQ(d0->m_Result, "lose;");
    EXPECT_EQ(d1->m_Result, "lose;");
    // The generator is still at its seed of 3: without turns nothing was drawn.
    EXPECT_EQ(none->GetRand().m_State, 3u);
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
}

TEST(BattleTest, ABattleNobodyCanEndStopsAtTheRoundCapAsADefeat)
{
    // Neither fighter has a skill: no turn does anything or takes any time.
    for (const bool paced : { true, false }) {
        CResultFighter* a = MakeResultFighter("A", { { CHAR_ATTR_HP, 100 } }, false);
        CResultFighter* x = MakeResultFighter("X", { { CHAR_ATTR_HP, 100 } }, false);
        CReference<CBattle> battle(NewBattle({ a, nullptr, nullptr, x }, 606));
        // The test expects exactly one line in the logger at the end, so earlier lines have to go.
        CLogger::Inst().Clear();
        battle->BeginBattle();
        // The start ran a round's worth of turns and gave the frame back.
        ASSERT_TRUE(battle->IsRunning()) << paced;
        // With two fighters a round is two turns, so a tick that plays at most TURNS_PER_TICK
        // turns gets through half as many rounds. The 1 is the round the battle starts in.
        EXPECT_LE(battle->GetRoundCount(), 1 + CBattle::TURNS_PER_TICK / 2) << paced;
        // The paced and the forced run must both stop at the cap; turns without pauses would
        // otherwise keep either of them going for good.
        if (paced) {
            // Each tick a round's worth of turns, then the last second.
            EXPECT_LE(RunOnWheel(battle, 100000), CBattle::MAX_ROUNDS + CBattle::FINAL_PAUSE);
        } else {
            // As the loopback server replays a battle.
            battle->ForceEndBattle();
        }
        EXPECT_FALSE(battle->IsRunning()) << paced;
        // The cap is noticed on stepping past it, so the counter ends at 1001 while the message
        // speaks of 1000 rounds.
        EXPECT_EQ(battle->GetRoundCount(), CBattle::MAX_ROUNDS + 1) << paced;
        // Without a decision camp 0 is the one that loses, although its fighter is still alive.
        EXPECT_EQ(battle->GetWinCamp(), 1) << paced;
        EXPECT_EQ(a->m_Result, "lose;") << paced;
        EXPECT_EQ(x->m_Result, "win;") << paced;
        // Idle turns add no time, so the final pause is all that the battle lasted.
        EXPECT_EQ(battle->GetBattleTime(), CBattle::FINAL_PAUSE) << paced;
        const std::vector<std::string> lines = CLogger::Inst().Lines();
        ASSERT_EQ(lines.size(), 1u) << paced;
        EXPECT_NE(
            lines[0].find("battle of type 0, parameters 0 0 0 0, seed 606: no winner after 1000 rounds"),
            std::string::npos)
            << lines[0];
    }
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
}

// Ends the battle from inside a turn, as a careless event listener would.
class CEndFromInside
{
public:
    explicit CEndFromInside(CBattle* battle)
        : m_pBattle(battle)
    {
    }
    void Run()
    {
        // Counted so that the test can tell a refused call from a listener that never ran.
        ++m_nCalls;
        m_pBattle->ForceEndBattle();
    }
    CBattle* m_pBattle;
    int m_nCalls = 0;
};

// A forced end from a listener would start the turn loop again within a turn. It is refused with a
// log line, and the battle must then end exactly like one that no listener disturbed.
TEST(BattleTest, EndingFromInsideATurnIsRefusedAndTheReplayGoesOn)
{
    CReference<CBattle> reference(DuelOfFive(31));
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    reference->BeginBattle();
    reference->ForceEndBattle();
    const SEndState expected = EndState(reference, CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG));

    CReference<CBattle> battle(DuelOfFive(31));
    CEndFromInside inside(battle);
    TClassTrigger<CEndFromInside> trigger(&inside, &CEndFromInside::Run);
    // The event is raised while slot 0's fighter is using its skill, so the call arrives in the
    // middle of a turn.
    battle->GetCharacter(0)->Register(CHAR_EVENT_USED_SKILL, &trigger);
    CLogger::Inst().Clear();
    battle->BeginBattle();
    RunOnWheel(battle);
    EXPECT_GT(inside.m_nCalls, 0);
    // Equality covers time, draws and log too, so the refused calls left no trace in the battle.
    EXPECT_TRUE(EndState(battle, CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG)) == expected);
    // Guards the back() below, which needs at least one line.
    ASSERT_FALSE(CLogger::Inst().Lines().empty());
    EXPECT_NE(CLogger::Inst().Lines().back().find("inside"), std::string::npos);
}

// Asks for a pause of nothing in every turn it hears of.
class CZeroPause
{
public:
    explicit CZeroPause(CBattle* battle)
        : m_pBattle(battle)
    {
    }
    // Called from within the turn, on top of the pauses that the skill itself asks for.
    void Run() { m_pBattle->Pause(0); }
    CBattle* m_pBattle;
};

TEST(BattleTest, APauseOfNothingGoesOnAtOnce)
{
    CReference<CBattle> reference(DuelOfFive(41));
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    reference->BeginBattle();
    RunOnWheel(reference);
    const SEndState expected = EndState(reference, CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG));

    CReference<CBattle> battle(DuelOfFive(41));
    CZeroPause zero(battle);
    TClassTrigger<CZeroPause> trigger(&zero, &CZeroPause::Run);
    // Slot 3 has the second turn, so the first zero pause is asked for early in the battle.
    battle->GetCharacter(3)->Register(CHAR_EVENT_USED_SKILL, &trigger);
    battle->BeginBattle();
    // The wheel refuses a delay of 0: had the tick re-armed for it, the battle would
    // never go on.
    RunOnWheel(battle, 1000000);
    // A battle stuck on a zero delay would use up the tick limit above and still be running here.
    EXPECT_FALSE(battle->IsRunning());
    // The reference ran without the extra pauses; equal battle times show that a pause of 0 adds
    // nothing.
    EXPECT_EQ(EndState(battle, CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG)), expected);
}

TEST(BattleTest, ReleasingARunningBattleLogsAndFinishesItWithoutThrowing)
{
    CResultFighter* a = MakeResultFighter(
        "A", { { CHAR_ATTR_HP, 60 }, { CHAR_ATTR_ATTACK_MIN, 5 }, { CHAR_ATTR_ATTACK_MAX, 9 } });
    CResultFighter* x = MakeResultFighter(
        "X", { { CHAR_ATTR_HP, 60 }, { CHAR_ATTR_ATTACK_MIN, 5 }, { CHAR_ATTR_ATTACK_MAX, 9 } });
    // These references keep the fighters alive after the battle has let go of them, so their
    // results can be read below.
    CReference<CCharacter> holdA(a);
    CReference<CCharacter> holdX(x);
    CLogger::Inst().Clear();
    {
        CReference<CBattle> battle(NewBattle({ a, nullptr, nullptr, x }, 8));
        battle->BeginBattle();
        for (int t = 0; t < 1500; ++t)
            CGame::Inst()->UpdateTime();
        // The battle has to be unfinished when the block ends, since the release of its last
        // reference is what is being tested.
        ASSERT_TRUE(battle->IsRunning());
    }
    const std::vector<std::string> lines = CLogger::Inst().Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Battle Not Finished"), std::string::npos);
    // Finished to its end: one side won.
    EXPECT_EQ(a->m_Result.size() + x->m_Result.size(), std::string("win;lose;").size());
    // The length check above allows only one win and one loss: "win;" has 4 characters and "lose;"
    // 5, while two wins make 8 and two losses 10. Here the HP must agree with it.
    EXPECT_NE(a->IsAlive(), x->IsAlive());
    // The wheel holds nothing of it any more.
    for (int t = 0; t < 3000; ++t)
        CGame::Inst()->UpdateTime();
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
}

// What the battle looked like when the main player heard of it.
class CBeginWatcher : public CTrigger
{
public:
    // The event's data is the battle itself. Its values are copied at once because they move on as
    // soon as the first turn runs. Slot 3 must be filled for the camp to be read.
    void Run(void* data) override
    {
        m_pBattle = static_cast<CBattle*>(data);
        m_bRunning = m_pBattle->IsRunning();
        m_nElapsed = m_pBattle->GetBattleTime();
        m_nRand = m_pBattle->GetRand().m_State;
        m_nCamp = m_pBattle->GetCharacter(3)->GetCamp();
    }
    CBattle* m_pBattle = nullptr;
    bool m_bRunning = false;
    // Starts at a value the test does not expect, so a watcher that was never called cannot pass
    // for one that saw 0.
    uint32_t m_nElapsed = 99;
    uint32_t m_nRand = 0;
    unsigned char m_nCamp = 0;
};

TEST(BattleTest, TheMainPlayerHearsOfTheBattleBeforeTheFirstTurn)
{
    // The event is raised on the main player, so it has to exist before the battle begins.
    // DestroyMainPlayer at the end keeps it from later tests.
    CPlayer* player = CPlayer::CreateMainPlayer(nullptr);
    CBeginWatcher watcher;
    player->Register(PLAYER_EVENT_BATTLE_BEGIN, &watcher);
    CReference<CBattle> battle(NewBattle({ Sturdy("A", 100), nullptr, nullptr, Sturdy("X", 100) }, 55));
    battle->BeginBattle();
    EXPECT_EQ(watcher.m_pBattle, battle.GetPtr());
    EXPECT_TRUE(watcher.m_bRunning);
    // No time gone and the generator still at the seed of 55: the player was told before a turn
    // had drawn or paused.
    EXPECT_EQ(watcher.m_nElapsed, 0u);
    EXPECT_EQ(watcher.m_nRand, 55u);
    EXPECT_EQ(watcher.m_nCamp, 1); // the fighters have entered
    // By the time BeginBattle returns the first turn has run, so the 0 seen by the watcher comes
    // from before it.
    EXPECT_GT(battle->GetBattleTime(), 0u);
    // A second begin of a running battle does nothing.
    watcher.m_pBattle = nullptr;
    // The watcher's pointer was cleared first, so a second announcement would set it again and be
    // noticed.
    battle->BeginBattle();
    EXPECT_EQ(watcher.m_pBattle, nullptr);
    battle->ForceEndBattle();
    CPlayer::DestroyMainPlayer();
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
}

TEST(BattleTest, LogLinesCarryTheRound)
{
    CReference<CBattle> battle(NewBattle({ Sturdy("A", 100000), nullptr, nullptr, Sturdy("X", 100000) }, 12));
    battle->BeginBattle();
    // With 100000 HP on both sides and blows of 5 to 9 the battle is still running when round 12
    // comes.
    while (battle->GetRound() < 12)
        CGame::Inst()->UpdateTime();
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    // The caller writes only the text; the prefix with the current round is put in front by
    // BattleLog.
    battle->BattleLog() << "text\n";
    EXPECT_EQ(CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG), "[12] text\n");
    battle->ForceEndBattle();
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
}

} // namespace
