// The group battle page and the sky tower: the open mode leads to the tower; the
// tower's floors, value, rewards, ladder and sweeps; its requests without a click
// sound; the answers of a challenge, a won floor and a sweep through the real handlers.
#include "CommonFile/CBufFile.h"
#include "uikit/CPropIcon.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "engine/CTouchInput.h"
#include "model/CInventory.h"
#include "protocol/ArenaMessages.h"
#include "protocol/SceneBattleMessages.h"
#include "support/PackageBytes.h"
#include "support/ScreenFixture.h"
#include "ui/battle/BattleGroupPage.h"
#include "ui/battle/CHeavenRoadRanking.h"
#include "ui/battle/HeavenRoad.h"

#include <gtest/gtest.h>

namespace {

// Ends with a colon so that Path can append a child's path directly. Lookups of the board node
// itself spell the path out without it.
const char* const BOARD = "Image_9:Image_11:Image_8:";
const char* const MODES = "Image_3:Image_4:ScrollView_1";
// The ladder's text colours: AHEAD for floors above the player's best, PASSED for floors up to and
// including it.
const SColor AHEAD { 10, 185, 255 };
const SColor PASSED { 119, 119, 119 };
constexpr unsigned short STONE = 101;
constexpr unsigned short APPEND_STONE = 102;
// The sample tower's top floor.
constexpr uint16_t TOP_FLOOR = 20;

std::string Path(const char* below)
{
    return std::string(BOARD) + below;
}

} // namespace

class HeavenRoadTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The formats are chosen so that the floor number can be read back from the result: floor
        // 9 becomes "F9" on the ladder, and a challenge of floor 8 gives the notice "Climbing to
        // 8".
        AddTexts({ { "tiankongta_level", "F%d" }, { "start_tiankongta", "Climbing to %d" } });
        m_pGroup = new BattleGroupPage(nullptr, m_Scene.Get());
        m_pTower = new HeavenRoad(nullptr, m_Scene.Get());
    }

    // The tower shown to a player with that best floor and sweeps used.
    void Show(uint16_t best, uint16_t sweeps = 0, uint16_t serverBest = 0)
    {
        SignIn(PlayerBlock().Tower(best, sweeps, serverBest).Bag(PLAYER_INVENTORY_GOODS, 30));
        // Hiding the node first makes each call go from hidden to shown, also when a loop calls
        // Show again for a tower that is already open. The sounds are dropped last, so a test sees
        // only those of its own clicks.
        m_pTower->GetNode()->SetVisible(false);
        m_pTower->SetVisible(true);
        TakeSounds();
    }

    std::string Label(const char* below) { return LabelText(m_pTower, Path(below).c_str()); }
    // The reward icons stand on the board's hosts tagged 0 to 2, the ladder's floors
    // under its rows tagged 0 to 8.
    static CPropIcon* Reward(HeavenRoad* tower, int i)
    {
        return FrameOf<CPropIcon>(Tagged(Find(tower, "Image_9:Image_11:Image_8"), { i }));
    }
    static CTextLabel* Ladder(HeavenRoad* tower, int j)
    {
        // Two tags lead to the label: j picks the row in the panel, then 0 picks the label inside
        // that row.
        return dynamic_cast<CTextLabel*>(Tagged(Find(tower, Path("Panel_3").c_str()), { j, 0 }));
    }

    BattleGroupPage* m_pGroup = nullptr;
    HeavenRoad* m_pTower = nullptr;
};

TEST_F(HeavenRoadTest, TheGroupPagesFirstModeOpensTheTowerAndTheOthersNothing)
{
    ExpectLayoutComplete();
    EXPECT_EQ(BattleGroupPage::Inst(), m_pGroup);
    EXPECT_EQ(HeavenRoad::Inst(), m_pTower);
    EXPECT_FALSE(m_pGroup->IsVisible());
    EXPECT_FALSE(m_pTower->IsVisible());
    m_pGroup->GetNode()->SetVisible(true);
    const char* const modes[] = { "tiantangzhilu", "duorentuanzhan", "gonghuizhengduozhan",
        "huanshuijinzhizhan2", "mofasenlinzhizhan", "monengqinxi", "yingxiongwangzuo" };
    // The names are compared in order because the loop below relies on it: index 0 is the mode
    // that opens the tower, so the closed ones start at 1.
    ASSERT_EQ(ChildNames(Find(m_pGroup, MODES)),
        std::vector<std::string>(std::begin(modes), std::end(modes)));
    // A tap on a closed mode reaches nothing that acts.
    for (int i = 1; i < BattleGroupPage::MODES; ++i) {
        const CSceneNode* entry = Find(m_pGroup, MODES)->GetChildAt(i);
        const SSize& size = entry->GetContentSize();
        // Taps the centre of the entry, converted from its own coordinates to the world's, so the
        // touch goes to whatever lies there instead of to a button named by path.
        CTouchInput::Inst().Tap(entry->ToWorld({ size.width / 2, size.height / 2 }));
    }
    EXPECT_FALSE(m_pTower->IsVisible());

    ASSERT_TRUE(Click(m_pGroup, "Image_3:Image_4:ScrollView_1:tiantangzhilu:Image_1:Button_1"));
    EXPECT_TRUE(m_pTower->IsVisible());
    EXPECT_EQ(TakeSounds(), std::vector<std::string> {});
}

TEST_F(HeavenRoadTest, TheLadderEndsAtTheNextFloorAndColoursThePassedOnes)
{
    struct SCase
    {
        uint16_t best;
        uint16_t next;
        int first;
        const char* value;
        unsigned short rewards[3];
    };
    // The next floor is best + 1, held at the top floor, and the value shown is 500 times that
    // floor: best 7 gives floor 8 and 4000. The first row is the next floor minus 4 but not below
    // 1, so floor 8 starts at 4 and floor 1 at 1. A reward of 0 means an empty slot; here floors 5
    // and 20 have a second reward, floors 1 and 8 do not.
    const SCase cases[] = {
        { 0, 1, 1, "500", { STONE, 0, 0 } },
        { 4, 5, 1, "2500", { STONE, APPEND_STONE, 0 } },
        { 7, 8, 4, "4000", { STONE, 0, 0 } },
        // At the top the next floor is the top itself.
        { TOP_FLOOR, TOP_FLOOR, TOP_FLOOR - 4, "10000", { STONE, APPEND_STONE, 0 } },
    };
    for (const SCase& c : cases) {
        // The server's best stays 12 in every case, even below the player's own 20, so its label
        // has to show the number as given.
        Show(c.best, 0, 12);
        const std::string at = "best " + std::to_string(c.best);
        EXPECT_EQ(Label("Image_13_0:Text_27"), std::to_string(c.best)) << at;
        EXPECT_EQ(Label("Image_13_0_0:Text_27_1"), "12") << at;
        EXPECT_EQ(Label("Image_14:Text_29"), std::to_string(c.next)) << at;
        EXPECT_EQ(Label("Image_14_1:Text_30"), c.value) << at;
        for (int i = 0; i < HeavenRoad::REWARDS; ++i) {
            EXPECT_EQ(Reward(m_pTower, i)->GetID(), c.rewards[i]) << at << " reward " << i;
            // A reward is drawn only for an item that exists.
            EXPECT_EQ(Reward(m_pTower, i)->GetNode()->GetChildrenCount(), c.rewards[i] ? 1u : 0u)
                << at << " reward " << i;
        }
        for (int j = 0; j < HeavenRoad::LADDER; ++j) {
            const int floor = c.first + j;
            CTextLabel* label = Ladder(m_pTower, j);
            EXPECT_EQ(label->GetString(), "F" + std::to_string(floor)) << at;
            // The best floor itself counts as passed. With best 7, floors 4 to 7 are PASSED and 8
            // is AHEAD; at the top floor no row is AHEAD, since the next floor equals the best.
            EXPECT_EQ(label->GetTextColor(), floor > c.best ? AHEAD : PASSED) << at << " floor " << floor;
        }
    }
    ExpectLayoutComplete();
}

TEST_F(HeavenRoadTest, TheSweepCountIsLeftOutOfOnePerDay)
{
    // Show takes the sweeps already used, while the label shows those left: 1 - 0 gives "1/1" and
    // 1 - 1 gives "0/1".
    Show(3, 0);
    EXPECT_EQ(Label("Image_14_1:Text_30_0:Text_30_0_0"), "1/1");
    Show(3, 1);
    EXPECT_EQ(Label("Image_14_1:Text_30_0:Text_30_0_0"), "0/1");
}

// One continuous session in which the steps build on each other: the won floor raises the best
// from 7 to 8, and the sweep's reward further down is counted from that new best. Moving a step
// changes the numbers expected after it.
TEST_F(HeavenRoadTest, TheButtonsSendWithoutAClickSoundAndTheAnswersRefresh)
{
    Show(7, 0);
    ASSERT_TRUE(Click(m_pTower, Path("Button_1_0").c_str()));
    EXPECT_EQ(SentBytes(), PackageBytes(CC2S_StartTiankongtaBattle::GetTypeID(), ""));
    Receive<CS2C_StartTiankongtaBattle>(std::string());
    EXPECT_EQ(TakeNotices(), "Climbing to 8\n");

    // The floor's last wave won: the tower moves on.
    Receive<CS2C_StartBattle>(CMessageBody(sizeof(CS2C_StartBattle)).Put<uint8_t>(4, 3).Put<uint16_t>(8, 2));
    CBufFile result;
    result.Write<uint32_t>(3);
    result.Write<uint32_t>(45000);
    Receive<CS2C_BattleResult>(CMessageBody(sizeof(CS2C_BattleResult)).Put<uint8_t>(4, 1).Tail(result));
    // Show is not called again, so these labels can only have changed through the handlers: best
    // 8, next floor 9, and 9 on the ladder's last row.
    EXPECT_EQ(Label("Image_13_0:Text_27"), "8");
    EXPECT_EQ(Label("Image_14:Text_29"), "9");
    EXPECT_EQ(Ladder(m_pTower, HeavenRoad::LADDER - 1)->GetString(), "F9");

    ASSERT_TRUE(Click(m_pTower, Path("Button_1").c_str()));
    EXPECT_EQ(SentBytes(), PackageBytes(CC2S_StartTiankongtaSaodang::GetTypeID(), ""));
    // Counted just before the answer arrives, so the check measures what the sweep adds, whatever
    // the bag held. A sweep that stopped at the old best of 7 would add 10 stones instead of 12.
    const uint16_t before = Player()->GetPropCount(PLAYER_INVENTORY_GOODS, STONE);
    Receive<CS2C_StartTiankongtaSaodang>(std::string());
    EXPECT_EQ(Label("Image_14_1:Text_30_0:Text_30_0_0"), "0/1");
    // The rewards of floors 1 to 8: 1 + 1 + 1 + 1 + 2 + 2 + 2 + 2 stones.
    EXPECT_EQ(Player()->GetPropCount(PLAYER_INVENTORY_GOODS, STONE), before + 12);

    ASSERT_TRUE(Click(m_pTower, Path("Button_1_1").c_str()));
    EXPECT_TRUE(m_pTower->GetRanking()->IsVisible());
    EXPECT_EQ(SentTypes(), std::vector<unsigned short> { CC2S_PlayerTiankongtaRanking::GetTypeID() });
    m_pTower->GetRanking()->SetVisible(false);
    ASSERT_TRUE(Click(m_pTower, "Image_9:Image_11:Button_2"));
    EXPECT_FALSE(m_pTower->IsVisible());
    // Nothing has taken the sounds since Show, so this covers every click of the test: challenge,
    // sweep, ranking and close.
    EXPECT_EQ(TakeSounds(), std::vector<std::string> {});
}
