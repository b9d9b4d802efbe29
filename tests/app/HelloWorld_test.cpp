// The frame step of the scene layer without a scene: the millisecond carry and the
// channel drains.
#include "CommonFile/TClassTrigger.h"
#include "app/CGame.h"
#include "app/HelloWorld.h"
#include "app/LogStreams.h"
#include "support/ScreenFixture.h"

#include <string>

namespace {

class CFired
{
public:
    void Run() { ++m_nCount; }
    int m_nCount = 0;
};

class HelloWorldFrame : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The frame step before any login.
        SignOut();
        HelloWorld::Shutdown();
    }
    void TearDown() override
    {
        HelloWorld::Shutdown();
        ScreenFixture::TearDown();
    }
};

TEST_F(HelloWorldFrame, FramesOf16Point7MsAdvanceTheWheel16Then17Then17)
{
    CFired fired;
    TClassTrigger<CFired> at33(&fired, &CFired::Run);
    CGame::Inst()->Register(33, &at33);
    HelloWorld* layer = HelloWorld::Inst();

    layer->updateGame(0.0167f);
    EXPECT_NEAR(s_fFrameMsRemainder, 0.7f, 1e-3);
    EXPECT_EQ(fired.m_nCount, 0) << "16 ms so far";
    layer->updateGame(0.0167f);
    EXPECT_NEAR(s_fFrameMsRemainder, 0.4f, 1e-3);
    EXPECT_EQ(fired.m_nCount, 1) << "16 + 17 ms";
    layer->updateGame(0.0167f);
    EXPECT_NEAR(s_fFrameMsRemainder, 0.1f, 1e-3);
}

TEST_F(HelloWorldFrame, ABattleLogLineWithoutAPlayerIsDroppedAndLaterLinesStillArrive)
{
    HelloWorld* layer = HelloWorld::Inst();
    CGame::Inst()->Log(CHANNEL_BATTLE_LOG) << "[1] before the player" << '\n';
    CGame::Inst()->Log(CHANNEL_NOTICE) << "first" << '\n';
    layer->updateGame(0.016f);
    EXPECT_EQ(g_logStream[CHANNEL_BATTLE_LOG].str(), "") << "read and let go";
    EXPECT_EQ(g_logStream[CHANNEL_NOTICE].str(), "");

    // The drain left its end mark; the reset lets the next frame read a new line.
    CGame::Inst()->Log(CHANNEL_NOTICE) << "second" << '\n';
    EXPECT_EQ(TakeNotices(), "second\n");
}

TEST_F(HelloWorldFrame, AnEmptyLineEndsTheFramesDrainAndTheRestWaits)
{
    HelloWorld* layer = HelloWorld::Inst();
    CGame::Inst()->Log(CHANNEL_NOTICE) << "one" << '\n' << '\n' << "two" << '\n';
    layer->updateGame(0.016f);
    EXPECT_NE(g_logStream[CHANNEL_NOTICE].str().find("two"), std::string::npos) << "kept for the next frame";
    layer->updateGame(0.016f);
    EXPECT_EQ(g_logStream[CHANNEL_NOTICE].str(), "");
}

// The frame looks only at streams handed to a writer since it last found them empty, so
// a line handed out after its stream's drain, and the marks of a failed write, must keep
// the stream looked at.
TEST_F(HelloWorldFrame, ABattleLineWrittenDuringTheNoticeDrainIsReadTheNextFrame)
{
    HelloWorld* layer = HelloWorld::Inst();
    HelloWorld::SetChannelWatcher([](EChannel channel, const char*) {
        if (channel == CHANNEL_NOTICE)
            CGame::Inst()->Log(CHANNEL_BATTLE_LOG) << "[1] after the drain" << '\n';
    });
    CGame::Inst()->Log(CHANNEL_NOTICE) << "a notice" << '\n';
    layer->updateGame(0.016f);
    HelloWorld::SetChannelWatcher(nullptr);
    EXPECT_EQ(g_logStream[CHANNEL_BATTLE_LOG].str(), "[1] after the drain\n") << "its channel was drained first";
    layer->updateGame(0.016f);
    EXPECT_EQ(g_logStream[CHANNEL_BATTLE_LOG].str(), "") << "read (and dropped: no player)";
}

TEST_F(HelloWorldFrame, AFailedWritesMarksAreClearedWithNothingToRead)
{
    HelloWorld* layer = HelloWorld::Inst();
    layer->updateGame(0.016f);
    CGame::Inst()->Log(CHANNEL_NOTICE).setstate(std::ios_base::badbit);
    layer->updateGame(0.016f);
    CGame::Inst()->Log(CHANNEL_NOTICE) << "after" << '\n';
    EXPECT_EQ(TakeNotices(), "after\n");
}

} // namespace
