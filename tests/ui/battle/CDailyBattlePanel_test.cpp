// The daily dungeons: each row's attempts left out of those allowed, the entry requests
// sent without a check, the buy dialog, and the answers through the real handlers; the
// count label found on its button or on its image.
#include "CommonFile/CBufFile.h"
#include "engine/CFileUtils.h"
#include "engine/CTextLabel.h"
#include "model/PlayerDailyData.h"
#include "protocol/ArenaMessages.h"
#include "protocol/SceneBattleMessages.h"
#include "support/PackageBytes.h"
#include "support/ScreenFixture.h"
#include "support/TempDir.h"
#include "ui/battle/CDailyBattleBuyPanel.h"
#include "ui/battle/CDailyBattlePanel.h"

#include <gtest/gtest.h>

namespace {

// Drives the real panel the way a player and the server would: a player is signed in with chosen
// attempts, the panel is shown, buttons are clicked by their layout path, and answers go in as
// message bodies. Results are read back from the row labels and from the fixture's records of sent
// bytes, sounds and notices. Reading a record empties it, so a check covers what happened since
// the last read, and the order of the reads matters.
const char* const MAP = "Image_1_0:Image_15:ditu:Image_13_0:";
// The position is the kind: the entry test clicks ENTRIES[kind] and expects that same number in
// the request, so the order must follow the panel's rows.
const char* const ENTRIES[CDailyBattlePanel::KINDS]
    = { "Image_20:Button_11", "Image_21:Button_12", "Image_22:Button_13" };
const char* const DIALOG = "Panel_1:Image_2:";
const std::vector<std::string> CLICK { "music/AllButton.wav" };

std::string Path(const char* prefix, const char* below)
{
    return std::string(prefix) + below;
}

PlayerDailyData Attempts(uint16_t used, uint16_t bought)
{
    // Value-initialised, so a field not set below is zero rather than garbage.
    PlayerDailyData run {};
    run.m_nUsed = used;
    run.m_nBought = bought;
    return run;
}

std::string Counts(const CDailyBattlePanel* panel)
{
    std::string counts;
    // Rows are joined in kind order with single spaces, as in "2/2 3/3 3/3". A missing label would
    // crash here, since the pointer is not checked.
    for (int kind = 0; kind < CDailyBattlePanel::KINDS; ++kind)
        counts += (kind ? " " : "") + panel->GetCountLabel(kind)->GetString();
    return counts;
}

} // namespace

class DailyBattlePanelTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        AddTexts({
            { "buy_daily_battle_count", "Buy attempts?" },
            { "battle_waitting_nextbattle", "Next: " },
            { "consumed_prop", "Used %s" },
        });
    }

    CDailyBattlePanel* Open(const PlayerBlock& block)
    {
        SignIn(block);
        // The panel is built on the first call, not in SetUp, so a test can still change the
        // layout files beforehand. Later calls reuse it and show it again for the new player.
        if (!m_pPanel)
            m_pPanel = new CDailyBattlePanel(nullptr, m_Scene.Get());
        m_pPanel->SetVisible(true);
        // Drops the sounds made by opening, so a later check sees just its own clicks.
        TakeSounds();
        return m_pPanel;
    }

    CDailyBattlePanel* m_pPanel = nullptr;
};

TEST_F(DailyBattlePanelTest, EachRowShowsTheAttemptsLeftOfThoseTheVipLevelAllows)
{
    struct SCase
    {
        uint16_t vip;
        PlayerDailyData material;
        const char* counts;
    };
    // Left is allowed plus bought minus used, while the second number stays at the VIP allowance.
    // VIP 3 allows 3, so one used and one bought gives 3/3; VIP 9 holds at 4, and 4 + 2 - 1 gives
    // 5/4.
    const SCase cases[] = {
        { 0, Attempts(0, 0), "2/2 2/2 2/2" },
        { 3, Attempts(1, 1), "3/3 3/3 3/3" },
        { 5, Attempts(3, 0), "0/3 3/3 3/3" },
        { 2, Attempts(0, 0), "2/2 2/2 2/2" },
        // Past the table's last VIP entry its count holds.
        { 9, Attempts(1, 2), "5/4 4/4 4/4" },
    };
    for (const SCase& c : cases) {
        Open(PlayerBlock().Vip(c.vip).DailyRun(c.material).DailyRun(Attempts(0, 0)).DailyRun(Attempts(0, 0)));
        EXPECT_EQ(Counts(m_pPanel), c.counts) << c.vip;
        // Hidden so that the next Open is a real showing and not a repeat on a visible panel.
        m_pPanel->SetVisible(false);
    }
    ExpectLayoutComplete();
}

TEST_F(DailyBattlePanelTest, EveryEntryIsSentWithItsKindAndClosesThePanel)
{
    for (unsigned char kind = 0; kind < CDailyBattlePanel::KINDS; ++kind) {
        // No attempt left is no reason not to ask: the server decides.
        Open(PlayerBlock().DailyRun(Attempts(2, 0)).DailyRun(Attempts(2, 0)).DailyRun(Attempts(2, 0)));
        EXPECT_EQ(Counts(m_pPanel), "0/2 0/2 0/2");
        ASSERT_TRUE(Click(m_pPanel, Path(MAP, ENTRIES[kind]).c_str()));
        // The body is the kind and a zero byte. It is built from a character list because a plain
        // literal would end at the first zero, which for kind 0 is the first byte.
        EXPECT_EQ(
            SentBytes(), PackageBytes(CC2S_StartDailyBattle::GetTypeID(), std::string { char(kind), '\0' }));
        EXPECT_EQ(TakeSounds(), CLICK);
        EXPECT_FALSE(m_pPanel->IsVisible());
    }
}

TEST_F(DailyBattlePanelTest, TheAnswersNameTheDungeonAndCountTheAttempt)
{
    Open(PlayerBlock().DailyRun(Attempts(2, 0)).DailyRun(Attempts(0, 0)).DailyRun(Attempts(0, 0)));
    // The byte at offset 4 is the kind, here 1 for the gold row; the byte at offset 5, set in the
    // next answer, marks a run paid with the key.
    Receive<CS2C_StartDailyBattle>(CMessageBody(sizeof(CS2C_StartDailyBattle)).Put<uint8_t>(4, 1));
    EXPECT_EQ(TakeNotices(), "Next: Gold Mine\n");
    // A run paid with the dungeon's key, the day's attempts used: the key first, and the
    // attempt the run's start counts is the key's.
    Receive<CS2C_StartDailyBattle>(
        CMessageBody(sizeof(CS2C_StartDailyBattle)).Put<uint8_t>(4, 0).Put<uint8_t>(5, 1));
    EXPECT_EQ(TakeNotices(), "Used #[Vault Key#]\nNext: Material Vault\n");

    // Each start refreshes its own row.
    Receive<CS2C_StartBattle>(CMessageBody(sizeof(CS2C_StartBattle)).Put<uint8_t>(4, 2).Put<uint16_t>(8, 2));
    EXPECT_EQ(Counts(m_pPanel), "0/2 2/2 1/2");
    Receive<CS2C_StartBattle>(CMessageBody(sizeof(CS2C_StartBattle)).Put<uint8_t>(4, 2).Put<uint16_t>(8, 0));
    // The key noted by the earlier answer for kind 0 is still held after the start of kind 2, so
    // this start leaves the material row as it was.
    EXPECT_EQ(Counts(m_pPanel), "0/2 2/2 1/2");
    // The stored count is checked as well, because an attempt counted without a label refresh
    // would not show in the text.
    EXPECT_EQ(Player()->GetDailyBattleUsed(CDailyBattlePanel::KIND_MATERIAL), 2);
}

TEST_F(DailyBattlePanelTest, TheBuyDialogSendsOnOkAndTheAnswerRaisesEveryRow)
{
    Open(PlayerBlock().Diamonds(30));
    auto* dialog = FrameOf<CDailyBattleBuyPanel>(Find(m_pPanel, "Layer7"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsVisible());
    for (const char* cancel : { "Image_3:Button_4", "Button_1" }) {
        ASSERT_TRUE(Click(m_pPanel, "Image_1_0:Image_15:ditu:Button_14"));
        ASSERT_TRUE(dialog->IsVisible());
        EXPECT_EQ(LabelText(dialog, Path(DIALOG, "Image_3:Image_6:Text_1").c_str()), "Buy attempts?");
        ASSERT_TRUE(Click(dialog, Path(DIALOG, cancel).c_str()));
        EXPECT_FALSE(dialog->IsVisible()) << cancel;
        // Two sounds: one from the button that opens the dialog, one from the button that cancels
        // it.
        EXPECT_EQ(TakeSounds(), std::vector<std::string>(2, CLICK[0])) << cancel;
    }
    EXPECT_EQ(SentBytes(), "");

    ASSERT_TRUE(Click(m_pPanel, "Image_1_0:Image_15:ditu:Button_14"));
    ASSERT_TRUE(Click(dialog, Path(DIALOG, "Image_3:Button_4_0").c_str()));
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(SentBytes(), PackageBytes(CC2S_BuyDailyBattleCount::GetTypeID(), ""));
    EXPECT_TRUE(m_pPanel->IsVisible());
    Receive<CS2C_BuyDailyBattleCount>(std::string());
    // The empty answer adds one bought attempt to each row: 2 + 1 - 0 left, over an unchanged
    // allowance of 2.
    EXPECT_EQ(Counts(m_pPanel), "3/2 3/2 3/2");
}

TEST_F(DailyBattlePanelTest, ACountLabelOnTheImageRatherThanTheButtonIsFound)
{
    // The sample layout with the material row's label one step up, beside its button.
    static CTempDir s_Dir;
    std::string layout;
    ASSERT_TRUE(CFileUtils::Inst().ReadText("richangfuben/richangfuben.csb", layout));
    const std::string label = "<Text name=\"Text_1_0_1_0\" x=\"100\" y=\"-20\" ax=\"0.5\" ay=\"0.5\" "
                              "text=\"0/0\" fontSize=\"20\"/>";
    const size_t at = layout.find(label);
    // The search needs the label's exact text, so a changed sample layout stops the test here
    // rather than making erase throw.
    ASSERT_NE(at, std::string::npos);
    layout.erase(at, label.size());
    const std::string button = "<Button name=\"Button_11\"";
    // Searched only after the erase, which may have shifted the positions. Inserting before the
    // button's tag makes the label its sibling instead of its child.
    layout.insert(layout.find(button), label);
    s_Dir.Write("richangfuben/richangfuben.csb", layout);
    // Must come before Open, which builds the panel and loads the layout; the sample was read
    // above, while its own root still answered for that path.
    CFileUtils::Inst().AddSearchRoot(s_Dir.Path(), true);

    Open(PlayerBlock());
    ExpectLayoutComplete();
    EXPECT_EQ(m_pPanel->GetCountLabel(CDailyBattlePanel::KIND_MATERIAL),
        Find<CTextLabel>(m_pPanel, Path(MAP, "Image_20:Text_1_0_1_0").c_str()));
    // The other two rows keep their labels on the buttons, so both places are found within one
    // layout.
    EXPECT_EQ(Counts(m_pPanel), "2/2 2/2 2/2");
}
