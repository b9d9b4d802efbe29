// The program's script: actions arrive without blocking the frames, whether from a file
// or from a pipe written later, and every mistake is an error line that says what was
// expected. No scene exists here: no screen is up.
#include "app/main/CScriptInput.h"
#include "app/main/CScriptRunner.h"
#include "app/main/CTranscript.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Runs scripts against a frame function that only counts and calls OnFrame. The order of the
// members matters: the transcript is built on m_Out and the runner on the transcript, and members
// are constructed in the order they are declared. The runner's function looks OnFrame up at each
// frame, so a test can replace it after construction.
class ScriptRunner : public ::testing::Test
{
protected:
    // Runs the actions of a file; each frame calls OnFrame first.
    bool RunFile(const std::string& text)
    {
        const int fd = ::open(m_Dir.Write("actions", text).c_str(), O_RDONLY);
        CScriptInput input(fd, true);
        return m_Runner.Run(input);
    }

    std::string Printed() const { return m_Out.str(); }

    CTempDir m_Dir;
    std::ostringstream m_Out;
    CTranscript m_Transcript { m_Out };
    int m_nFrames = 0;
    // True lets the program go on; false tells the runner that the program has ended, which fails
    // the run.
    std::function<bool()> OnFrame = [] { return true; };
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
        // The counter goes up before OnFrame is called, so this is the 30th frame. The piece has
        // no line break yet and must be held back: taken as a line, "wait 0." would end too early.
        if (m_nFrames == 30) {
            EXPECT_EQ(::write(fds[1], "wait 0.", 7), 7);
        }
        if (m_nFrames == 31) {
            // These bytes complete the held piece to "wait 0.1" and add the quit line.
            EXPECT_EQ(::write(fds[1], "1\nquit\n", 7), 7);
            ::close(fds[1]);
        }
        return true;
    };
    CScriptInput input(fds[0], true);
    EXPECT_TRUE(m_Runner.Run(input)) << Printed();
    // 31 frames while the line was awaited, then the 0.1 s wait.
    EXPECT_EQ(m_nFrames, 31 + 6);
}

TEST_F(ScriptRunner, CommentsBlankLinesAndCrLfEndsAreTakenAndQuitStopsTheRun)
{
    // The last line would be an error if it were read, so the empty output shows that nothing
    // after quit is taken. At 60 frames a second, 0.05 s is 3 frames.
    EXPECT_TRUE(RunFile("# the start\r\n\r\n   \r\nwait 0.05 # three frames\r\nquit\r\nwait abc\r\n")) << Printed();
    EXPECT_EQ(m_nFrames, 3);
    EXPECT_EQ(Printed(), "");
}

TEST_F(ScriptRunner, TheEndOfTheActionsEndsTheRunAndALastLineNeedsNoBreak)
{
    // Both waits count, 3 frames each, although the second line ends with the file.
    EXPECT_TRUE(RunFile("wait 0.05\nwait 0.05")) << Printed();
    EXPECT_EQ(m_nFrames, 6);
}

TEST_F(ScriptRunner, EachMistakeIsAnErrorSayingWhatWasExpected)
{
    struct SCase
    {
        const char* Line;
        const char* Error;
    };
    // Arguments are checked before the screen is looked for: "tab 6" fails on its range, while
    // "tab 1" gets as far as the missing main screen. In "waitfor main screen" the second word
    // stands where the seconds go, so it is refused as a number.
    const SCase cases[] = {
        { "wait -5", "wait's seconds takes a number from 0 to 86400, not \"-5\"" },
        { "wait abc", "wait's seconds takes a number from 0 to 86400, not \"abc\"" },
        { "wait 1e9", "wait's seconds takes a number from 0 to 86400, not \"1e9\"" },
        { "wait", "usage: wait SECONDS" },
        { "waitfor nowhere", "unknown screen \"nowhere\" (expected one of: splash, loading, login, reconnect, "
                             "create, main, battle, settings, prompt, buy)" },
        { "waitfor main screen", "waitfor's seconds takes a number from 0 to 86400, not \"screen\"" },
        { "waitfor login 0", "no login within 0 s (on top: nothing)" },
        { "waitline", "usage: waitline TEXT... [in SECONDS]" },
        { "waitline a in -1", "waitline's seconds takes a number from 0 to 86400, not \"-1\"" },
        { "click login Panel_1:Button_2", "the login screen is not there yet (on top: nothing)" },
        { "click character Panel_1", "unknown screen \"character\" (expected one of: splash, loading, login, "
                                     "reconnect, create, main, battle, settings, prompt, buy)" },
        { "click login", "usage: click SCREEN PATH" },
        { "type login Panel_1", "usage: type SCREEN PATH TEXT..." },
        { "tab 6", "tab takes a whole number from 0 to 5, not \"6\"" },
        { "tab two", "tab takes a whole number from 0 to 5, not \"two\"" },
        { "tab 1", "tab 1: the main screen is not there yet" },
        { "tree", "usage: tree SCREEN [PATH]" },
        { "frobnicate 3", "unknown action \"frobnicate\" (expected wait, waitfor, waitline, click, type, tab, "
                          "tree or quit)" },
    };
    for (const SCase& c : cases) {
        // All cases print into the same stream, so it is emptied for the comparison to see only
        // this case's error.
        m_Out.str("");
        // A runner that passed over the mistake would reach quit and return true, so false shows
        // that the mistake ended the run.
        EXPECT_FALSE(RunFile(std::string(c.Line) + "\nquit\n")) << c.Line;
        EXPECT_EQ(Printed(), std::string("error: ") + c.Error + "\n") << c.Line;
    }
}

TEST_F(ScriptRunner, ALineLongerThanTheLimitIsRefused)
{
    // "wait " adds 5 characters to the 4096 digits, so the line has 4101 and is refused for its
    // length before its number is looked at.
    EXPECT_FALSE(RunFile("wait " + std::string(CScriptInput::MAX_LINE, '1') + "\n"));
    EXPECT_EQ(Printed(), "error: an action line is longer than 4096 characters\n");
}

TEST_F(ScriptRunner, WaitlineSeesLinesPrintedDuringItsFramesAndGivesUpAfterBothTimesPassed)
{
    OnFrame = [this] {
        if (m_nFrames == 5)
            m_Transcript.Print("notice: hello there");
        return true;
    };
    EXPECT_TRUE(RunFile("waitline hello in 10\n")) << Printed();
    // The line printed during the fifth frame ends the wait in that same frame, long before the 10
    // s are over.
    EXPECT_EQ(m_nFrames, 5);

    // m_nFrames is not reset, so it goes on from 5 and the notice is not printed a second time.
    m_Out.str("");
    // 0.2 s is 12 frames, which pass almost at once here; a wait bounded by frames alone would
    // return far too early.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunFile("waitline goodbye in 0.2\n"));
    // Frames here take no time: the real time limit holds the wait.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(Printed(), "error: no line with \"goodbye\" within 0.2 s\n");
}

TEST_F(ScriptRunner, AProgramThatEndsEndsTheRun)
{
    // The first frame already reports the end, so the wait is cut short and the run fails.
    OnFrame = [] { return false; };
    EXPECT_FALSE(RunFile("wait 1\n"));
    EXPECT_EQ(Printed(), "error: the program ended\n");
}

} // namespace
