// The program's script: actions arrive without blocking the frames, whether from a file
// or from a pipe written later, and every mistake is an error line that says what was
// expected. No scene exists for those: no screen is up. Last, inspect on a signed-in
// player's equipment bag.
#include "program/CScriptInput.h"
#include "program/CScriptRunner.h"
#include "program/CTranscript.h"
#include "engine/CTextField.h"
#include "model/CInventory.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplate.h"
#include "protocol/ItemMessages.h"
#include "support/ScreenFixture.h"
#include "support/TempDir.h"
#include "engine/CScrollView.h"
#include "ui/character/CEquipmentChangePanel.h"
#include "ui/character/CEquipmentInfoItem.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/social/QueryPanel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Runs the actions of a file written into dir.
bool RunActions(CScriptRunner& runner, CTempDir& dir, const std::string& text)
{
    // The name handed to the input, not the file's path, is what errors show before the line
    // number, as in "error: actions:1:". The pipe test passes its own name.
    const int fd = ::open(dir.Write("actions", text).c_str(), O_RDONLY);
    CScriptInput input(fd, true, "actions");
    return runner.Run(input);
}

// Runs scripts with no scene behind them. A frame is only a counted call, so it costs no real
// time, while the runner counts sixty of them to a second of script: "wait 0.05" takes 3 frames
// and "wait 0.1" takes 6. The exact frame counts in the tests rest on this.
class ScriptRunner : public ::testing::Test
{
protected:
    // Runs the actions of a file; each frame calls OnFrame first.
    bool RunFile(const std::string& text) { return RunActions(m_Runner, m_Dir, text); }

    std::string Printed() const { return m_Out.str(); }

    // The order of the members below matters: the transcript is built on m_Out and the runner on
    // the transcript, and members are built in the order they are declared.
    CTempDir m_Dir;
    std::ostringstream m_Out;
    CTranscript m_Transcript { m_Out };
    // Runs on from one RunFile to the next within a test, so a test that wants to count from the
    // start must set it back to 0.
    int m_nFrames = 0;
    // What it returns goes back to the runner: false means the program has ended, and the run
    // fails.
    std::function<bool()> OnFrame = [] { return true; };
    // The count goes up before OnFrame is called, so OnFrame sees 1 in the first frame. OnFrame is
    // read through this at each frame, which lets a test replace it after the runner is built.
    CScriptRunner m_Runner { m_Transcript, [this] {
                                ++m_nFrames;
                                return OnFrame();
                            } };
};

TEST_F(ScriptRunner, FramesRunWhileTheNextLineIsAwaitedOnAPipe)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The line comes half a second of frames later, in two pieces.
    OnFrame = [&] {
        // The first piece stops inside the number and has no line break. Taken as a whole line it
        // would be a wait of 0 seconds, so the runner must hold it until the rest arrives.
        if (m_nFrames == 30) {
            EXPECT_EQ(::write(fds[1], "wait 0.", 7), 7);
        }
        if (m_nFrames == 31) {
            // Joined to the first piece, this gives "wait 0.1" and then "quit" as a line of its
            // own.
            EXPECT_EQ(::write(fds[1], "1\nquit\n", 7), 7);
            ::close(fds[1]);
        }
        return true;
    };
    CScriptInput input(fds[0], true, "pipe");
    EXPECT_TRUE(m_Runner.Run(input)) << Printed();
    // 31 frames while the line was awaited, then the 0.1 s wait.
    EXPECT_EQ(m_nFrames, 31 + 6);
}

TEST_F(ScriptRunner, CommentsBlankLinesAndCrLfEndsAreTakenAndQuitStopsTheRun)
{
    // The last line would be an error if it were reached, so a true result with nothing printed
    // shows that quit ended the run before it. It also shows that the carriage returns did not
    // become part of a number or of an action's name.
    EXPECT_TRUE(RunFile("# the start\r\n\r\n   \r\nwait 0.05 # three frames\r\nquit\r\nwait abc\r\n"))
        << Printed();
    EXPECT_EQ(m_nFrames, 3);
    EXPECT_EQ(Printed(), "");
}

TEST_F(ScriptRunner, ACommentStartsAfterWhiteSpaceAndNeverInsideAPath)
{
    // Frames tells whether a wait kept its number once the comment was cut off; Printed is the
    // whole output, which quotes the line as the runner understood it.
    struct SCase
    {
        const char* Line;
        int Frames;
        const char* Printed;
    };
    // A "#" opens a comment only after a space or a tab. In the click line "#1" follows a colon
    // and stays, while in the tree line "#3" follows a space, so the path is dropped and the error
    // quotes just "tree login".
    const SCase cases[] = {
        { "wait 0.05 #note", 3, "" },
        { "wait 0.05\t# a tab before it", 3, "" },
        { "wait 0.05 # [Daily login]", 3, "" },
        // The "#1" step stays in the path; what follows the spaces is the comment.
        { "click welfare Image_1:#1:Button_1   # [Daily login]", 0,
            "error: actions:1: \"click welfare Image_1:#1:Button_1\": the welfare screen is not there yet "
            "(on "
            "top: nothing)\n" },
        { "tree login #3:Image_1#2", 0,
            "error: actions:1: \"tree login\": the login screen is not there yet (on "
            "top: nothing)\n" },
    };
    for (const SCase& c : cases) {
        // All cases share one runner, output and counter, so both are cleared before each.
        m_Out.str("");
        m_nFrames = 0;
        // The result is not checked here, because some cases succeed and others fail; the printed
        // text tells them apart.
        RunFile(std::string(c.Line) + "\n");
        EXPECT_EQ(m_nFrames, c.Frames) << c.Line;
        EXPECT_EQ(Printed(), c.Printed) << c.Line;
    }
}

TEST_F(ScriptRunner, TheEndOfTheActionsEndsTheRunAndALastLineNeedsNoBreak)
{
    // Neither line is a quit, so the run succeeds by reaching the end of the file. Six frames are
    // two waits of 3: the line without a break was run, not dropped.
    EXPECT_TRUE(RunFile("wait 0.05\nwait 0.05")) << Printed();
    EXPECT_EQ(m_nFrames, 6);
}

TEST_F(ScriptRunner, EachMistakeIsAnErrorSayingWhatWasExpected)
{
    // Errors are compared whole, so this list must match the runner's screen names in both content
    // and order. A screen added there has to be added here too.
    const std::string ALL_SCREENS
        = "splash, loading, login, reconnect, create, main, battle, stage, inventory, batch-sale, "
          "home, prompt, buy, chat, pet, skills, character, amulet-view, mail-read, arena-history, "
          "guild-shop, forge, item-dialog, pet-skill, skill-select, pet-books, pray, achievement, "
          "military, vip, amulet, guild, guild-list, mail, rank-board, arena, research, friends, "
          "relation-delete, search, details, equipment, devour, reroll, fuse, compare, picker, inlay, "
          "open-socket, store, item-picker, "
          "chat-target, away, daily, welfare, welfare-new, welfare-login, welfare-recharge, "
          "welfare-level, welfare-vip, settings, activity, open-server, server-recharge, sale, "
          "giftbox, ranking, research-cancel, recharge, battle-groups, tower";
    // Error holds only what follows the quoted line; the loop below adds the input's name, the
    // line number and the quote. It is a std::string because some of the texts are joined with
    // ALL_SCREENS.
    struct SCase
    {
        const char* Line;
        std::string Error;
    };
    // The cases also fix which mistake is told first when a line has several. No screen is up, yet
    // "scroll picker Image_1 20000" is told about its distance and "click castle Panel_1" about
    // the unknown name: the words of a line are checked before the screen is looked for.
    const SCase cases[] = {
        { "wait -5", "wait's seconds takes a number from 0 to 86400, not \"-5\"" },
        { "wait abc", "wait's seconds takes a number from 0 to 86400, not \"abc\"" },
        { "wait 1e9", "wait's seconds takes a number from 0 to 86400, not \"1e9\"" },
        { "wait", "usage: wait SECONDS" },
        { "waitfor nowhere", "unknown screen \"nowhere\" (expected one of: " + ALL_SCREENS + ")" },
        { "waitfor main screen", "waitfor's seconds takes a number from 0 to 86400, not \"screen\"" },
        { "waitfor login 0", "no login within 0 s (on top: nothing)" },
        { "waitline", "usage: waitline TEXT... [in SECONDS]" },
        { "waitline a in -1", "waitline's seconds takes a number from 0 to 86400, not \"-1\"" },
        { "click login Panel_1:Button_2", "the login screen is not there yet (on top: nothing)" },
        { "click castle Panel_1", "unknown screen \"castle\" (expected one of: " + ALL_SCREENS + ")" },
        { "click login", "usage: click SCREEN PATH" },
        { "type login Panel_1", "usage: type SCREEN PATH TEXT..." },
        { "scroll picker Image_1", "usage: scroll SCREEN PATH DISTANCE" },
        { "scroll picker Image_1 far", "scroll's distance takes a number from -10000 to 10000, not \"far\"" },
        { "scroll picker Image_1 20000",
            "scroll's distance takes a number from -10000 to 10000, not \"20000\"" },
        { "scroll castle Image_1 100", "unknown screen \"castle\" (expected one of: " + ALL_SCREENS + ")" },
        { "scroll picker Image_1 100", "the picker screen is not there yet (on top: nothing)" },
        { "tab 6", "tab takes a whole number from 0 to 5, not \"6\"" },
        { "tab two", "tab takes a whole number from 0 to 5, not \"two\"" },
        { "tab 1", "tab 1: the main screen is not there yet" },
        { "tree", "usage: tree SCREEN [PATH]" },
        { "show store", "usage: show SCREEN PATH" },
        { "show store Image_3:CheckBox_3", "the store screen is not there yet (on top: nothing)" },
        { "item inventory", "usage: item SCREEN N | item SCREEN NAME..." },
        { "item inventory 3 4", "usage: item SCREEN N | item SCREEN NAME..." },
        { "item inventory -1", "item takes a whole number from 0 to 65535, not \"-1\"" },
        { "item nowhere 0", "unknown screen \"nowhere\" (expected one of: " + ALL_SCREENS + ")" },
        { "item item-picker 0", "the item-picker screen is not there yet (on top: nothing)" },
        { "item inventory Copper Sword", "the inventory screen is not there yet (on top: nothing)" },
        { "row friends", "usage: row SCREEN TEXT..." },
        { "row nowhere Mira", "unknown screen \"nowhere\" (expected one of: " + ALL_SCREENS + ")" },
        { "row friends Mira", "the friends screen is not there yet (on top: nothing)" },
        { "inspect", "usage: inspect SLOT" },
        { "inspect -1", "inspect takes a whole number from 0 to 65535, not \"-1\"" },
        { "inspect first", "inspect takes a whole number from 0 to 65535, not \"first\"" },
        { "inspect 0", "inspect 0: the main screen is not there yet" },
        { "waitshown login", "usage: waitshown SCREEN PATH [in SECONDS]" },
        { "waitshown castle Panel_1", "unknown screen \"castle\" (expected one of: " + ALL_SCREENS + ")" },
        { "waitshown login Panel_1 in 0", "the login screen is not there yet (on top: nothing)" },
        { "waittext login Panel_1", "usage: waittext SCREEN PATH TEXT... [in SECONDS]" },
        { "waithidden login", "usage: waithidden SCREEN PATH [in SECONDS]" },
        { "waitchange login a b", "usage: waitchange SCREEN PATH [in SECONDS]" },
        { "waittouch login", "usage: waittouch SCREEN PATH [in SECONDS]" },
        { "frobnicate 3",
            "unknown action \"frobnicate\" (expected wait, waitfor, waitline, waitshown, waithidden, "
            "waittext, waitchange, waittouch, click, clickif, scroll, type, tab, tree, show, item, row, inspect or quit)" },
    };
    for (const SCase& c : cases) {
        m_Out.str("");
        // On the second line, after a comment: the error names the input and the line.
        EXPECT_FALSE(RunFile(std::string("# first\n") + c.Line + "  # why\nquit\n")) << c.Line;
        // The comparison covers the whole output, so a second error line, or the "# why" comment
        // inside the quote, would fail it.
        EXPECT_EQ(Printed(), std::string("error: actions:2: \"") + c.Line + "\": " + c.Error + "\n")
            << c.Line;
    }
}

TEST_F(ScriptRunner, AnErrorQuotesATypeLineWithoutItsText)
{
    // The text to type may be a password. The quoted line keeps the screen and the path, which are
    // needed to find the mistake, and puts "..." in place of all the words after them.
    EXPECT_FALSE(RunFile("type login Panel_1:Image_4:TextField_3 my secret\n"));
    EXPECT_EQ(Printed(),
        "error: actions:1: \"type login Panel_1:Image_4:TextField_3 ...\": the login screen is not there yet "
        "(on "
        "top: nothing)\n");
}

TEST_F(ScriptRunner, ALineLongerThanTheLimitIsRefused)
{
    // With "wait " in front, the line is five characters over the limit. The expected error spells
    // the limit out as 4096, so a change of MAX_LINE needs a change there as well. The line itself
    // is not quoted.
    EXPECT_FALSE(RunFile("wait " + std::string(CScriptInput::MAX_LINE, '1') + "\n"));
    EXPECT_EQ(Printed(), "error: actions:1: an action line is longer than 4096 characters\n");
}

TEST_F(ScriptRunner, WaitlineSeesLinesPrintedDuringItsFramesAndGivesUpAfterBothTimesPassed)
{
    OnFrame = [this] {
        if (m_nFrames == 5)
            m_Transcript.Print("notice: hello there");
        return true;
    };
    EXPECT_TRUE(RunFile("waitline hello in 10\n")) << Printed();
    // The wait ends on the very frame that prints the line; ten seconds would have been 600
    // frames.
    EXPECT_EQ(m_nFrames, 5);

    // Drops the notice printed above, so that the last check sees the error alone.
    m_Out.str("");
    // At sixty frames a second 0.2 s is only 12 frames, which pass here almost at once. If the
    // runner counted frames alone, it would give up long before the 200 ms checked below.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunFile("waitline goodbye in 0.2\n"));
    // Frames here take no time: the real time limit holds the wait.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(
        Printed(), "error: actions:1: \"waitline goodbye in 0.2\": no line with \"goodbye\" within 0.2 s\n");
}

TEST_F(ScriptRunner, WaitlineFindsWhatThePreviousActionPrintedAndEachLineOnce)
{
    // Printed during the wait: the waitline after it takes it without a frame more, and
    // a second waitline needs a second line.
    OnFrame = [this] {
        // The count runs on through both runs: frame 2 falls inside the wait of the first one, and
        // frame 40 inside the waitline of the second.
        if (m_nFrames == 2 || m_nFrames == 40)
            m_Transcript.Print("mails: Welcome");
        return true;
    };
    EXPECT_TRUE(RunFile("wait 0.05\nwaitline mails: in 10\n")) << Printed();
    // These are the 3 frames of "wait 0.05"; the waitline added none.
    EXPECT_EQ(m_nFrames, 3);
    // The first "mails:" line has already been taken by the waitline before, so this one must last
    // until frame 40 prints another.
    EXPECT_TRUE(RunFile("waitline mails: in 10\n")) << Printed();
    EXPECT_EQ(m_nFrames, 40);

    // A line from before the previous action is not seen again.
    m_nFrames = 0;
    OnFrame = [] { return true; };
    m_Transcript.Print("mails: Old");
    m_Out.str("");
    // The second wait is the action just before the waitline, and "Old" was printed before it
    // began, so the line is out of reach. With 0 seconds to wait, the failure comes without
    // waiting for a new line.
    EXPECT_FALSE(RunFile("wait 0\nwait 0\nwaitline Old in 0\n"));
    EXPECT_EQ(Printed(), "error: actions:3: \"waitline Old in 0\": no line with \"Old\" within 0 s\n");
}

TEST_F(ScriptRunner, AProgramThatEndsEndsTheRun)
{
    // The wait would need 60 frames but is cut off in its first. The error names the action that
    // was running when the program ended.
    OnFrame = [] { return false; };
    EXPECT_FALSE(RunFile("wait 1\n"));
    EXPECT_EQ(Printed(), "error: actions:1: \"wait 1\": the program ended\n");
}

constexpr uint16_t COPPER_SWORD = 10203;

// A script run on the screens of the test's scene: each frame runs OnFrame, then one
// frame of the scene.
class ScriptOnScreens : public ScreenFixture
{
protected:
    // Clears the output first, so a test can compare all that this one run printed. The frame
    // count is left as it is.
    bool Run(const std::string& text)
    {
        m_Out.str("");
        return RunActions(m_Runner, m_Dir, text);
    }

    CTempDir m_Dir;
    std::ostringstream m_Out;
    CTranscript m_Transcript { m_Out };
    int m_nFrames = 0;
    std::function<void()> OnFrame = [] {};
    // OnFrame comes before the scene's own frame, so what a test changes there is in place when
    // that frame runs. The callback returns true each time, so a run here does not end as a
    // program that has stopped.
    CScriptRunner m_Runner { m_Transcript, [this] {
                                ++m_nFrames;
                                OnFrame();
                                Frames(1);
                                return true;
                            } };
};

// A player whose equipment bag has three slots, the sword in slot 1.
class ScriptInspect : public ScriptOnScreens
{
protected:
    // Slots count from 0: with three slots and the sword in slot 1, slot 0 is empty and slot 3 is
    // the first past the end. The inspect test uses both for its errors.
    PlayerBlock StartingPlayer() const override
    {
        return PlayerBlock()
            .Bag(PLAYER_INVENTORY_EQUIPMENT, 3)
            .Item(PLAYER_INVENTORY_EQUIPMENT, 1, CPropTemplate::GetTemplateByID(COPPER_SWORD)->CreateProp());
    }
};

TEST_F(ScriptInspect, TheCombatPowerIsPrintedWhenItFirstShowsAndNotAgainUnchanged)
{
    m_Transcript.Observe();
    // With the day's fast battles, which first show on the same look.
    EXPECT_EQ(
        m_Out.str(), "combat power: " + std::to_string(Player()->GetZhanli()) + "\nfast battles today: 0\n");
    // Only the printed text is cleared. The transcript still knows the values it last told, which
    // is why the second look prints nothing.
    m_Out.str("");
    m_Transcript.Observe();
    EXPECT_EQ(m_Out.str(), "");
}

TEST_F(ScriptInspect, TheSlotsPieceOpensInTheDetailPanelAndASlotWithoutOneIsAnError)
{
    auto* panel = new CEquipmentInfoPanel(nullptr, m_Scene.Get());
    // The first combat power line is not what this test reads.
    m_Transcript.Observe();
    // The cast gives null for an empty slot as well as for a prop of another kind, so the check
    // below stops the test before the pointer is used.
    auto* sword
        = dynamic_cast<CPropEquipment*>(Player()->GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetProp(1));
    ASSERT_NE(sword, nullptr);
    ASSERT_FALSE(panel->GetNode()->IsVisible());

    EXPECT_FALSE(Run("inspect 0\n"));
    EXPECT_EQ(m_Out.str(),
        "error: actions:1: \"inspect 0\": inspect 0: no equipment in that slot of the equipment bag\n");
    EXPECT_FALSE(Run("inspect 3\n"));
    EXPECT_EQ(m_Out.str(),
        "error: actions:1: \"inspect 3\": inspect 3: past the equipment bag's 3 slots (the first is 0)\n");
    // Neither refused inspect may open the panel, not even an empty one.
    EXPECT_FALSE(panel->GetNode()->IsVisible());

    EXPECT_TRUE(Run("inspect 1\n"));
    EXPECT_EQ(m_Out.str(), "> inspect 1: " + sword->GetPropName() + "\n");
    EXPECT_TRUE(panel->GetNode()->IsVisible());
    // The panel must hold the very piece in the bag, not an equal one.
    EXPECT_EQ(panel->GetPropEquipment(), sword);
    // Put on from there, the piece goes to the player.
    SentBytes();
    ASSERT_TRUE(Click(panel, "Image_1:Image_36:Image_31:heidi:Image_37:Button_27_3"));
    const std::vector<CC2S_Equip> equip = Sent<CC2S_Equip>();
    // Ends the test here if the click did not send exactly one message, because the next line
    // reads the first element.
    ASSERT_EQ(equip.size(), 1u);
    EXPECT_EQ(equip[0].m_nOwner, CEquipmentInfoPanel::OWNER_PLAYER);

    // The panel is still there, but without a character there is no bag to look in, and the error
    // says so instead of blaming the slot.
    SignOut();
    EXPECT_FALSE(Run("inspect 1\n"));
    EXPECT_EQ(m_Out.str(), "error: actions:1: \"inspect 1\": inspect 1: no character is logged in\n");
}

// The player search, hidden until opened: a script types into it and waits on it as a
// player would.
class ScriptWidgets : public ScriptOnScreens
{
protected:
    // The steps from the panel down to its text field, parted by colons. Find and the script lines
    // share the constant, so both mean the same widget.
    static constexpr const char* FIELD = "Image_1:Image_11:Image_6:shurudi:Image_12:TextField_1";

    // The base comes first, because the search panel is put on the scene it sets up. The panel is
    // left hidden, and each test opens it when needed.
    void SetUp() override
    {
        ScriptOnScreens::SetUp();
        m_pSearch = new QueryPanel(nullptr, m_Scene.Get());
        // The first combat power line is not what these tests read.
        m_Transcript.Observe();
    }

    QueryPanel* m_pSearch = nullptr;
};

TEST_F(ScriptWidgets, TypingNeedsAFieldATouchReaches)
{
    auto* field = Find<CTextField>(m_pSearch, FIELD);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(Run(std::string("type search ") + FIELD + " Mira\n"));
    EXPECT_EQ(m_Out.str(),
        std::string("error: actions:1: \"type search ") + FIELD + " ...\": typing into search " + FIELD
            + " cannot reach it: it is hidden\n");
    // A refused action leaves the field untouched: the reach is checked before any text goes in.
    EXPECT_EQ(field->GetString(), "");

    m_pSearch->GetNode()->SetVisible(true);
    EXPECT_TRUE(Run(std::string("type search ") + FIELD + " Mira\n")) << m_Out.str();
    EXPECT_EQ(field->GetString(), "Mira");
}

TEST_F(ScriptWidgets, WaitsOnAWidgetLastUntilItIsShownOrShowsTheText)
{
    // Opened on the fifth frame, the name typed on the tenth.
    OnFrame = [this] {
        if (m_nFrames == 5)
            m_pSearch->GetNode()->SetVisible(true);
        if (m_nFrames == 10)
            Find<CTextField>(m_pSearch, FIELD)->TypeText("Mira");
    };
    EXPECT_TRUE(Run(std::string("waitshown search ") + FIELD + " in 5\n")) << m_Out.str();
    EXPECT_EQ(m_nFrames, 5);
    // The frame count goes on from 5, so the name typed on frame 10 comes during this wait, with
    // the panel already open.
    EXPECT_TRUE(Run(std::string("waittext search ") + FIELD + " Mira in 5\n")) << m_Out.str();
    EXPECT_EQ(m_nFrames, 10);

    // A text that never shows: the error says what the widget shows instead.
    EXPECT_FALSE(Run(std::string("waittext search ") + FIELD + " Bob in 0.1\n"));
    EXPECT_EQ(m_Out.str(),
        std::string("error: actions:1: \"waittext search ") + FIELD
            + " Bob in 0.1\": no \"Bob\" within 0.1 s (now it shows: \"Mira\")\n");
    // Closed on the fifth frame from now; the name changed on the tenth: each wait ends
    // with the change it waits for.
    m_nFrames = 0;
    OnFrame = [this] {
        if (m_nFrames == 5)
            Find<CTextField>(m_pSearch, FIELD)->SetString("Bob");
        if (m_nFrames == 10)
            m_pSearch->GetNode()->SetVisible(false);
    };
    // The wait compares with what the widget showed when the wait began: "Mira" at first, then
    // "Bob" on frame 5.
    EXPECT_TRUE(Run(std::string("waitchange search ") + FIELD + " in 5\n")) << m_Out.str();
    EXPECT_EQ(m_nFrames, 5);
    // Image_1 itself is never hidden by the test; it counts as hidden because the panel that holds
    // it is.
    EXPECT_TRUE(Run("waithidden search Image_1 in 5\n")) << m_Out.str();
    EXPECT_EQ(m_nFrames, 10);
    // The count is past 10, so OnFrame changes nothing more. The state stays hidden, and the error
    // tells both the state at the start and the one at the end.
    EXPECT_FALSE(Run("waitchange search Image_1 in 0.1\n"));
    EXPECT_EQ(m_Out.str(),
        "error: actions:1: \"waitchange search Image_1 in 0.1\": no change from hidden within 0.1 s (now "
        "hidden)\n");

    // A path that leads nowhere: the lookup's error.
    EXPECT_FALSE(Run("waitshown search Image_1:Nothing in 0\n"));
    EXPECT_NE(m_Out.str().find("no widget Image_1:Nothing on search"), std::string::npos) << m_Out.str();
}

TEST_F(ScriptWidgets, WaittouchLastsUntilATouchWouldReachTheWidget)
{
    // Opened on the fifth frame; its field takes no touches until the tenth.
    auto* field = Find<CTextField>(m_pSearch, FIELD);
    ASSERT_NE(field, nullptr);
    // Turned off so that being shown and being touchable come apart: on frame 5 the field is
    // visible, which would satisfy waitshown, yet waittouch must go on until frame 10.
    field->SetTouchEnabled(false);
    OnFrame = [this, field] {
        if (m_nFrames == 5)
            m_pSearch->GetNode()->SetVisible(true);
        if (m_nFrames == 10)
            field->SetTouchEnabled(true);
    };
    EXPECT_TRUE(Run(std::string("waittouch search ") + FIELD + " in 5\n")) << m_Out.str();
    EXPECT_EQ(m_nFrames, 10);

    m_pSearch->GetNode()->SetVisible(false);
    // Now the reverse: the field takes touches again, but its panel is hidden, so a touch still
    // cannot reach it.
    EXPECT_FALSE(Run(std::string("waittouch search ") + FIELD + " in 0.1\n"));
    EXPECT_NE(m_Out.str().find("no touch reaches it within 0.1 s (now hidden)"), std::string::npos)
        << m_Out.str();
}

// The equipment picker choosing four of six helms: the rows below its view take no
// touch until the wheel brings them up, and a dialog over it takes the wheel.
class ScriptScroll : public ScriptOnScreens
{
protected:
    static constexpr uint16_t HELM = 12003;
    static constexpr const char* LIST = "Image_1:Image_16:Image_11:Image_10:Image_9:ScrollView_1";

    // Six helms fill slots 0 to 5, which gives the picker more rows than its view shows at once.
    PlayerBlock StartingPlayer() const override
    {
        PlayerBlock block;
        block.Bag(PLAYER_INVENTORY_EQUIPMENT, 6);
        for (uint16_t slot = 0; slot < 6; ++slot)
            block.Item(PLAYER_INVENTORY_EQUIPMENT, slot, CPropTemplate::GetTemplateByID(HELM)->CreateProp());
        return block;
    }

    void SetUp() override
    {
        ScriptOnScreens::SetUp();
        m_pPicker = new CEquipmentChangePanel(nullptr, m_Scene.Get());
        // Four is how many pieces are to be chosen. The callback does nothing, because the test
        // never confirms a choice.
        m_pPicker->ShowSelectEquipments(4, [](const std::vector<CProp*>&) {}, nullptr);
        m_Transcript.Observe();
    }

    CScrollView* List() const { return Find<CScrollView>(m_pPicker, LIST); }

    CEquipmentChangePanel* m_pPicker = nullptr;
};

TEST_F(ScriptScroll, TheWheelBringsALowerRowUpToBeClickedAndACoveredOrHiddenListIsRefused)
{
    // Rows count from 0, so [3] is the fourth. It is the same row that GetChildren().at(3) gives
    // further down.
    const std::string fourth = std::string(LIST) + ":[3]:CheckBox_3";
    EXPECT_FALSE(Run("click picker " + fourth + "\n"));
    EXPECT_NE(m_Out.str().find("cannot reach it: "), std::string::npos) << m_Out.str();

    // Kept from before any scrolling, to check later that the list came back to its start and that
    // refused scrolls did not move it.
    const float top = List()->GetInnerContainer()->GetPositionY();
    // The largest distance the action takes. It is far more than the list can move, so the list
    // stops at its end.
    EXPECT_TRUE(Run(std::string("scroll picker ") + LIST + " 10000\n")) << m_Out.str();
    EXPECT_EQ(m_Out.str(), std::string("> scroll picker ") + LIST + " 10000\n");
    // At the bottom end, and back up a little.
    EXPECT_EQ(List()->GetInnerContainer()->GetPositionY(), 0.0f);
    // The distance is added to the container's height: 0 and -10 give -10. A positive distance
    // brings lower rows up, a negative one goes back towards the top.
    EXPECT_TRUE(Run(std::string("scroll picker ") + LIST + " -10\n")) << m_Out.str();
    EXPECT_EQ(List()->GetInnerContainer()->GetPositionY(), -10.0f);
    EXPECT_TRUE(Run("click picker " + fourth + "\n")) << m_Out.str();
    const CEquipmentInfoItem* row = FrameOf<CEquipmentInfoItem>(List()->GetChildren().at(3));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsSelected());
    EXPECT_TRUE(Run(std::string("scroll picker ") + LIST + " -10000\n")) << m_Out.str();
    EXPECT_EQ(List()->GetInnerContainer()->GetPositionY(), top);

    // A row is no scroll view.
    EXPECT_FALSE(Run("scroll picker " + fourth + " 10\n"));
    // The list is back at its top, where a click on this row was refused above. The error still
    // names the kind of widget, so the kind is checked before the reach.
    EXPECT_EQ(m_Out.str(),
        "error: actions:1: \"scroll picker " + fourth + " 10\": picker " + fourth
            + " is a CheckBox, not a scroll view\n");

    // A dialog over the list takes the wheel; a hidden list is not scrolled.
    auto* dialog = new CPanel();
    // Large enough to lie over the list. It must also take touches, and it is added to the scene
    // after the picker.
    dialog->SetContentSize({ 640, 1136 });
    dialog->SetTouchEnabled(true);
    m_Scene->AddChild(dialog);
    EXPECT_FALSE(Run(std::string("scroll picker ") + LIST + " 100\n"));
    EXPECT_NE(m_Out.str().find(std::string("the wheel over picker ") + LIST + " cannot reach it: "),
        std::string::npos)
        << m_Out.str();
    EXPECT_NE(m_Out.str().find(" covers it\n"), std::string::npos) << m_Out.str();
    // Takes the cover away, so the hidden picker is the one reason left for the next refusal.
    dialog->SetVisible(false);
    m_pPicker->GetNode()->SetVisible(false);
    EXPECT_FALSE(Run(std::string("scroll picker ") + LIST + " 100\n"));
    EXPECT_EQ(m_Out.str(),
        std::string("error: actions:1: \"scroll picker ") + LIST + " 100\": the wheel over picker " + LIST
            + " cannot reach it: it is hidden\n");
    EXPECT_EQ(List()->GetInnerContainer()->GetPositionY(), top);
}

} // namespace
