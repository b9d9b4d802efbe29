// The whole client headless: the application starts, the splash gives way to the login,
// the SDK fills the fields from another thread, the login reaches the character creation
// screen or the main screen over loopback, and the connection is lost, refused and
// stopped from the background while screens are built. Every click goes through the hit
// test, so a dialog that covers a button makes the click fail.
#include "CommonFile/CLockGuard.h"
#include "app/CAppDelegate.h"
#include "app/CGameClient.h"
#include "app/CLoading.h"
#include "app/CLoginPanel.h"
#include "app/CLogoFrame.h"
#include "app/CMainPanel.h"
#include "app/COptionPage.h"
#include "app/CReLoginPanel.h"
#include "app/CSelectCharPanel.h"
#include "app/HelloWorld.h"
#include "app/SdkJniExports.h"
#include "uikit/FindChild.h"
#include "program/CScriptInput.h"
#include "program/CScriptRunner.h"
#include "program/CTranscript.h"
#include "engine/CCheckBox.h"
#include "engine/CFrameDriver.h"
#include "engine/CJavaEnv.h"
#include "engine/CJavaRegistry.h"
#include "engine/CLoadingBar.h"
#include "engine/CLogger.h"
#include "engine/CPageView.h"
#include "engine/CSettingsStore.h"
#include "engine/CSoundPlayer.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "model/CPlayer.h"
#include "protocol/OptionMessages.h"
#include "connection/CServerConnection.h"
#include "support/AcceptedConnection.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedGameServer.h"
#include "support/TempDir.h"
#include "ui/battle/NewPlayerPrompt.h"
#include "ui/character/CInventoryPage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The scripted server, also recording the first-time flags and idle options it is sent.
class CRecordingServer : public CScriptedGameServer
{
public:
    // Handler the server makes for a connection. Its two extra callbacks decode one message each
    // and append the result to the owning server's lists, where a test reads it through Recorded.
    class CRecordingHandler : public CScriptedGameServer::CHandler
    {
    public:
        // The server goes to the base class and is also kept here under its own type, because
        // Flags and Options belong to CRecordingServer.
        CRecordingHandler(CRecordingServer* server, IConnection* c)
            : CHandler(server, c)
            , m_pServer(server)
        {
        }
        // Copies the raw package into its message type, then turns the fixed-size name field into
        // a string, so the recorded flag no longer depends on the package's memory.
        void OnOnceProperty(const void* package)
        {
            TPackageCopy<CC2S_ChangeOnceProperty> copy(package);
            m_pServer->Flags.push_back(GetFixedText(copy.Get().m_szName));
        }
        // Records one idle-option message as a string with one character per quality entry:
        // entries 0, 0, 0, 1, 0 become "00010".
        void OnGuajiOption(const void* package)
        {
            TPackageCopy<CC2S_GuajiOption> copy(package);
            std::string flags;
            // Adding the value to '0' gives a readable digit for values 0 to 9, which covers on
            // and off flags.
            for (unsigned char q : copy.Get().m_nQuality)
                flags += static_cast<char>('0' + q);
            m_pServer->Options.push_back(flags);
        }

    private:
        CRecordingServer* m_pServer;
    };

    // Ties the two message types to the handler's callbacks. The casts turn members of
    // CRecordingHandler into the general PackageFunc type, which is valid only while the object
    // they are called on really is a CRecordingHandler; CreateHandler sees to that.
    CRecordingServer()
    {
        RegisterPackageFunc<CC2S_ChangeOnceProperty>(
            static_cast<PackageFunc>(&CRecordingHandler::OnOnceProperty));
        RegisterPackageFunc<CC2S_GuajiOption>(static_cast<PackageFunc>(&CRecordingHandler::OnGuajiOption));
    }
    // Must return a CRecordingHandler or a class derived from it: the callbacks registered in the
    // constructor are members of that class and would be called on a wrong object otherwise.
    CPackageConnHandler* CreateHandler(IConnection* c) override { return new CRecordingHandler(this, c); }

    // Under the lock.
    std::vector<std::string> Flags;
    // One string for each option message, in order of arrival. The login sends the first one, so
    // what a dialog sends later is found from index 1.
    std::vector<std::string> Options;
};

// A game server together with the transport that accepts its connection. A test that needs the
// client to meet a different server makes a second one and points the client at it with
// UseSession.
struct SSession
{
    // Declared before Transport, which is given its address: members are built in this order and
    // destroyed in reverse, so the server exists for as long as the transport does.
    CRecordingServer Server;
    CAcceptedConnection Transport { &Server };
};

// Java class name in the slash form JNI uses. Registering SdkLogin and counting its calls both
// look it up by this name, so the two must agree.
const char* const BRIDGE = "org/vorn/sdk/jni/SdkJniHelper";

// The login panel's account and password fields, where the player types.
CTextField* AccountField()
{
    // Path of child names separated by colons, starting below the panel's root node. The panel
    // must already exist, so this is for use after LaunchToLogin.
    return FindChild<CTextField>(CLoginPanel::Inst()->GetNode(), "Panel_1:Image_4:TextField_2");
}

CTextField* PasswordField()
{
    return FindChild<CTextField>(CLoginPanel::Inst()->GetNode(), "Panel_1:Image_4:TextField_3");
}

// Runs the application against a server in the same process. SetUp clears the shared singletons
// and aims the client at m_Session, the helpers bring it to a given screen, and Pump is what makes
// time pass: no screen advances unless frames are run.
class ClientFlow : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The application runs its own scene, and its login makes the main player.
        SignOut();
        // Frame driver, Java registry and log are process-wide. Tests check exact numbers, such as
        // one SdkLogin call or one "OnEnterBackground" line, and leftovers from an earlier test
        // would spoil them.
        CFrameDriver::Inst().Reset();
        CJavaRegistry::Inst().Clear();
        CLogger::Inst().Clear();
        m_Client->SetServerAdress("127.0.0.1");
        UseSession(*m_Session);
    }

    // Takes things down from the outside in: first the connection, then running loads, the scene,
    // the engine singletons and last the base fixture, the reverse of SetUp.
    void TearDown() override
    {
        // m_Session is destroyed only after TearDown, so the client lets go of the connection
        // while its server is still there.
        m_Client->Stop();
        // Loads still running finish before the scene goes.
        Pump([] { return true; }, 10);
        HelloWorld::Shutdown();
        CFrameDriver::Inst().Reset();
        CJavaRegistry::Inst().Clear();
        CJavaEnv::Inst().Reset();
        ScreenFixture::TearDown();
    }

    // Sets the port for a connection yet to be made. Tests that change servers call it before the
    // click, or the return to the foreground, that connects again.
    void UseSession(SSession& session) { m_Client->SetServerPort(session.Transport.Port()); }

    // Frames of 1/60 s, with the worker and the network given real time between them,
    // until pred holds; false after the time-out. At least `frames` frames run.
    template <class F> bool Pump(F pred, int frames = 0, int timeoutMs = 10000)
    {
        // The time-out is real time on the steady clock, not the sum of frame times, so a change
        // of the system clock cannot shorten or stretch it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (int i = 0;; ++i) {
            // The condition is tested before the deadline and before a frame runs. With frames = 0
            // a condition that already holds returns without running a frame; with 10 and a
            // condition that is always true, exactly 10 frames run unless the time-out comes
            // first.
            if (i >= frames && pred())
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            // The step is fixed however long the loop really takes: 60 calls are one second of
            // game time, though they may pass much faster on the clock.
            CFrameDriver::Inst().Frame(1.0f / 60.0f);
            // Game time alone would not help the loading worker or the sockets; this pause gives
            // the other threads a chance to run between frames.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    // Runs f under the server's lock and returns its result by value. Tests use it to queue
    // answers and to copy out what the scripted server has seen.
    template <class F> auto Server(SSession& session, F f) { return session.Server.Locked(f); }
    // Like Server, but f is given the CRecordingServer, so it can reach Flags and Options.
    template <class F> auto Recorded(SSession& session, F f)
    {
        // The returned value is built before the guard is released, so a list returned by f is
        // copied out while the server cannot change it.
        const CLockGuard guard(session.Server);
        return f(session.Server);
    }

    // Launches and waits for the login panel, with an SDK that answers from its own thread.
    void LaunchToLogin(bool sdkAnswers)
    {
        // Registered before the application starts, because the login panel calls SdkLogin as soon
        // as it is shown.
        CJavaRegistry::Inst().RegisterStaticMethod(
            BRIDGE, "SdkLogin", "()V", [sdkAnswers](const std::vector<std::string>&) {
                // A silent SDK leaves the account and password empty, for tests that type them in
                // themselves.
                if (!sdkAnswers)
                    return;
                // A separate thread makes the callback arrive from outside the frame loop. Joining
                // it at once means the answer has been delivered when SdkLogin returns and no
                // thread outlives the call; the fields still change only at a later frame.
                std::thread([] {
                    CJavaEnv& env = CJavaEnv::Inst();
                    SJavaString* token = env.NewStringUtf("s3cret-token");
                    SJavaString* account = env.NewStringUtf("alice");
                    // The token comes before the account and ends up in the password field. 65535
                    // is expected back unchanged in the login message; a signed 16-bit step on the
                    // way would make it -1.
                    Java_org_vorn_sdk_jni_SdkJniHelper_OnLoginSuccess(&env, nullptr, token, account, 65535);
                    // Local references are released by the code that created them, and only after
                    // the callback that takes them has returned.
                    env.DeleteLocalRef(token);
                    env.DeleteLocalRef(account);
                }).join();
            });
        // A failed ASSERT leaves only the function it stands in, so a failure in this helper is
        // reported but does not by itself end the calling test.
        ASSERT_TRUE(CAppDelegate::ApplicationDidFinishLaunching());
        // The splash must be gone and the panel shown. The instance is tested for null first
        // because the panel need not exist during the first frames.
        ASSERT_TRUE(Pump([] {
            return CLogoFrame::Inst() == nullptr && CLoginPanel::Inst() && CLoginPanel::Inst()->IsVisible();
        }));
        ExpectLayoutComplete();
    }

    // Presses login and lets the session accept the connection.
    void Login(SSession& session)
    {
        // The click comes first since it makes the client open the connection that the session
        // then accepts. The login itself travels during the frames the caller pumps afterwards.
        ASSERT_TRUE(Click(CLoginPanel::Inst(), "Panel_1:Button_2"));
        ASSERT_TRUE(session.Transport.Accept());
    }

    // Goes from launch to the main screen as an existing player. The block describes that player
    // and is what makes the login skip character creation; its last number is the money the player
    // starts with.
    void ReachMainScreen(SSession& session, const std::string& block)
    {
        LaunchToLogin(true);
        // The SDK's values reach the fields at a later frame. Pressing login before that would be
        // refused for an empty account or password.
        ASSERT_TRUE(Pump([] { return AccountField()->GetString() == "alice"; }));
        // Queued before the client connects, so the server has its answer ready when the login
        // message arrives.
        Server(session, [&](CScriptedGameServer& s) {
            s.LoginAnswers.push_back(LoginAnswerBytes(0, 0, block));
            return 0;
        });
        Login(session);
        // The main panel has no instance until the loading worker's build is over, so existence is
        // tested before visibility.
        ASSERT_TRUE(Pump([] { return CMainPanel::Inst() && CMainPanel::Inst()->IsVisible(); }));
        ExpectLayoutComplete();
    }

    // The client is a process-wide singleton and is not owned by the fixture; it is stopped in
    // TearDown and reused by the next test.
    CGameClient* m_Client = CGameClient::Inst();
    std::unique_ptr<SSession> m_Session = std::make_unique<SSession>();
};

// Follows a login answered without a player block: the key in that answer opens the creation
// screen, goes back in the create request, and the create answer then leads to the main screen.
TEST_F(ClientFlow, ANewAccountGoesFromTheSplashThroughCreationToTheMainScreen)
{
    LaunchToLogin(true);
    EXPECT_EQ(CJavaRegistry::Inst().GetCallCount(BRIDGE, "SdkLogin", "()V"), 1u)
        << "the panel's show asks the SDK";
    // The SDK's answer came from another thread: it reaches the fields at the next frame.
    ASSERT_TRUE(Pump([] { return AccountField()->GetString() == "alice"; }));
    CTextField* password = PasswordField();
    EXPECT_EQ(password->GetString(), "s3cret-token");
    EXPECT_TRUE(password->IsPasswordEnabled());
    EXPECT_EQ(CSoundPlayer::Inst().GetBackgroundMusic(), "music/denglu.mp3");

    // Both answers are queued up front. The key in the first is a pattern of eight different
    // bytes, so lost or swapped bytes would show when it is compared in the create request.
    Server(*m_Session, [](CScriptedGameServer& s) {
        s.LoginAnswers.push_back(LoginAnswerBytes(0, 0x1122334455667788ull, std::string()));
        s.CreateAnswers.push_back(CreateAnswerBytes(1, 77, 4, "Hero", std::string()));
        return 0;
    });
    Login(*m_Session);
    ASSERT_TRUE(Pump([] { return CSelectCharPanel::Inst() && CSelectCharPanel::Inst()->IsVisible(); }));
    ExpectLayoutComplete();
    EXPECT_FALSE(CLoginPanel::Inst()->IsVisible());
    EXPECT_FALSE(CLoading::Inst()->IsVisible());
    // The creation screen appears only after the login was answered, so the record is there by
    // now; at() would throw rather than read past the end if it were not.
    const SLoginSeen login = Server(*m_Session, [](CScriptedGameServer& s) { return s.Logins.at(0); });
    EXPECT_EQ(login.Account, "alice");
    EXPECT_EQ(login.Password, "s3cret-token");
    EXPECT_EQ(login.Supplier, 65535);
    for (const std::string& line : CLogger::Inst().Lines())
        EXPECT_EQ(line.find("s3cret-token"), std::string::npos) << "the password is never logged: " << line;

    // Three steps right: profession 4; the left arrow at the first page did nothing.
    CSelectCharPanel* create = CSelectCharPanel::Inst();
    ASSERT_TRUE(Click(create, "Image_9:Button_3"));
    EXPECT_EQ(create->GetPageView()->GetCurrentPageIndex(), 0u);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Click(create, "Image_9:Button_3_0"));
    // Pages count from 0 and professions from 1: index 3 here is the WorkID 4 expected in the
    // create request.
    EXPECT_EQ(create->GetPageView()->GetCurrentPageIndex(), 3u);
    ASSERT_TRUE(Type(create, "Image_9:Image_3:TextField_1", "Hero"));
    ASSERT_TRUE(Click(create, "Image_9:Button_2"));

    ASSERT_TRUE(Pump([] { return CMainPanel::Inst() && CMainPanel::Inst()->IsVisible(); }));
    ExpectLayoutComplete();
    const SCreateSeen seen = Server(*m_Session, [](CScriptedGameServer& s) { return s.Creates.at(0); });
    EXPECT_EQ(seen.Size, 48);
    EXPECT_EQ(seen.Key, 0x1122334455667788ull);
    EXPECT_EQ(seen.Flag, 1u);
    EXPECT_EQ(seen.WorkID, 4);
    EXPECT_EQ(seen.Name, "Hero");
    EXPECT_FALSE(create->IsVisible());
    EXPECT_FALSE(CLoading::Inst()->IsVisible());

    // A new player: the welcome prompt over the home page, "FirstGame" sent once.
    CMainPanel* main = CMainPanel::Inst();
    ASSERT_NE(main->GetPrompt(), nullptr);
    EXPECT_TRUE(main->GetPrompt()->IsVisible());
    EXPECT_EQ(main->GetPrompt()->GetKind(), 0);
    EXPECT_EQ(main->GetCurPage(), main->GetPage(0));
    EXPECT_EQ(CSoundPlayer::Inst().GetBackgroundMusic(), "music/main.mp3");
    // The flag crosses the connection to the server, so frames run until it has been recorded, and
    // only then is its text read.
    ASSERT_TRUE(
        Pump([&] { return Recorded(*m_Session, [](CRecordingServer& s) { return s.Flags.size(); }) == 1u; }));
    EXPECT_EQ(Recorded(*m_Session, [](CRecordingServer& s) { return s.Flags.at(0); }), "FirstGame");
}

// Walks through the prompts in the order a player meets them: welcome, battle prompt, battle page,
// skills page. The same prompt object is shown again with a different kind, so the kind tells
// which text is meant.
TEST_F(ClientFlow, TheGuideLeadsFromTheWelcomeToTheBattleTabAndTabsShowTheirPromptOnce)
{
    ReachMainScreen(*m_Session, PlayerBlockBytes(41, 1, "Veteran", 1234));
    CMainPanel* main = CMainPanel::Inst();
    NewPlayerPrompt* prompt = main->GetPrompt();
    ASSERT_TRUE(Click(prompt, "Button_1"));
    EXPECT_FALSE(prompt->IsVisible());
    ASSERT_NE(main->GetNode()->GetChildByName("zhandouyindao"), nullptr) << "closing the welcome shows the battle prompt";

    // The prompt's button lies over the battle tab: only it can be reached there.
    ASSERT_TRUE(Click(
        dynamic_cast<CWidget*>(CUIFrame::GetChildByPath(main->GetNode()->GetChildByName("zhandouyindao"), "Panel_1:Button_9_0"))));
    // The battle prompt is a child of the main panel only while it is open, so looking it up by
    // name also tells whether it is closed.
    EXPECT_EQ(main->GetNode()->GetChildByName("zhandouyindao"), nullptr);
    EXPECT_EQ(main->GetCurPage(), main->GetPage(2));
    EXPECT_EQ(CSoundPlayer::Inst().GetBackgroundMusic(), "music/zhandou.mp3");
    EXPECT_TRUE(main->m_bBattleMusic);
    EXPECT_TRUE(prompt->IsVisible());
    // Kind 0 was the welcome, 1 belongs to the battle page and 2 to the skills page.
    EXPECT_EQ(prompt->GetKind(), 1);
    ASSERT_TRUE(Click(prompt, "Button_1"));

    // The skills tab: its prompt and flag the first time only; the main music again.
    ASSERT_TRUE(Click(main->GetTabButton(1)));
    EXPECT_EQ(main->GetCurPage(), main->GetPage(1));
    EXPECT_EQ(CSoundPlayer::Inst().GetBackgroundMusic(), "music/main.mp3");
    EXPECT_TRUE(prompt->IsVisible());
    EXPECT_EQ(prompt->GetKind(), 2);
    ASSERT_TRUE(Click(prompt, "Button_1"));
    // Leaves the skills tab and returns, so it is shown a second time; this time no prompt may
    // open.
    ASSERT_TRUE(Click(main->GetTabButton(0)));
    ASSERT_TRUE(Click(main->GetTabButton(1)));
    EXPECT_FALSE(prompt->IsVisible());
    // Only the chosen tab carries the marker effect.
    for (unsigned tab = 0; tab < CMainPanel::TABS; ++tab)
        EXPECT_EQ(main->GetTabButton(tab)->GetChildByTag(0) != nullptr, tab == 1) << tab;
    EXPECT_TRUE(main->GetBackgroundLayer(1)->IsVisible());
    EXPECT_FALSE(main->GetBackgroundLayer(0)->IsVisible());

    // No pet: the pets tab only says so.
    ASSERT_TRUE(Click(main->GetTabButton(4)));
    // Still the skills page that was current before the click.
    EXPECT_EQ(main->GetCurPage(), main->GetPage(1));
    // One flag came from the arrival on the main screen and one from the first visit to the skills
    // tab. The battle tab and the second skills visit add none.
    ASSERT_TRUE(
        Pump([&] { return Recorded(*m_Session, [](CRecordingServer& s) { return s.Flags.size(); }) == 2u; }));
    const std::vector<std::string> flags = Recorded(*m_Session, [](CRecordingServer& s) { return s.Flags; });
    EXPECT_EQ(flags, (std::vector<std::string> { "FirstGame", "FirstSkill" }));
}

TEST_F(ClientFlow, AKickOutShowsAModalReconnectDialogAndItsButtonLogsInAgain)
{
    ReachMainScreen(*m_Session, PlayerBlockBytes(41, 1, "Veteran", 1234));
    CMainPanel* main = CMainPanel::Inst();
    // Taken while the main screen is in front, for a click that has to fail once the dialog lies
    // over it.
    CWidget* home = main->GetTabButton(0);
    ASSERT_TRUE(Click(main->GetPrompt(), "Button_1"));

    // The server closes its side, so the client learns of the loss from the network during the
    // following frames and not from a call of its own.
    m_Session->Server.CloseAllConn();
    ASSERT_TRUE(Pump([] { return CReLoginPanel::Inst()->IsVisible(); }));
    EXPECT_EQ(m_Client->GetConn(), nullptr);
    EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr);
    EXPECT_TRUE(main->IsVisible()) << "the main screen stays under the dialog";
    EXPECT_FALSE(Click(home)) << "the dialog swallows every touch beneath it";

    SSession second;
    UseSession(second);
    Server(second, [](CScriptedGameServer& s) {
        s.LoginAnswers.push_back(LoginAnswerBytes(0, 0, PlayerBlockBytes(41, 1, "Veteran", 99)));
        return 0;
    });
    ASSERT_TRUE(Click(CReLoginPanel::Inst(), "Panel_1:Image_9:Button_3"));
    EXPECT_TRUE(CLoading::Inst()->IsVisible());
    ASSERT_TRUE(second.Transport.Accept());
    // The main panel stayed visible all along and proves nothing here. The new login is complete
    // when there is a main player again and the loading overlay has gone.
    ASSERT_TRUE(Pump([] { return CPlayer::GetMainPlayer() && !CLoading::Inst()->IsVisible(); }));
    EXPECT_EQ(CMainPanel::Inst(), main) << "built once, re-initialised after";
    EXPECT_TRUE(main->IsVisible());
    // The first login gave 1234, so 99 shows that the data comes from the second server.
    EXPECT_EQ(CPlayer::GetMainPlayer()->GetMoney(), 99u);
    EXPECT_EQ(main->GetCurPage(), main->GetPage(0));
    // The second session is local to this test and is destroyed before TearDown runs, so the
    // client is stopped while that server still exists.
    m_Client->Stop();
}

TEST_F(ClientFlow, AReconnectThatFindsNoCharacterShowsTheCreationScreenAlone)
{
    ReachMainScreen(*m_Session, PlayerBlockBytes(41, 1, "Veteran", 1234));
    CMainPanel* main = CMainPanel::Inst();
    ASSERT_TRUE(Click(main->GetPrompt(), "Button_1"));
    m_Session->Server.CloseAllConn();
    ASSERT_TRUE(Pump([] { return CReLoginPanel::Inst()->IsVisible(); }));

    // The server came back without the account: the login answer asks for a character.
    SSession restarted;
    UseSession(restarted);
    // A key but no player block, as for a new account, although the main screen has already been
    // built in this run.
    Server(restarted, [](CScriptedGameServer& s) {
        s.LoginAnswers.push_back(LoginAnswerBytes(0, 0x5100000000000001ull, std::string()));
        return 0;
    });
    ASSERT_TRUE(Click(CReLoginPanel::Inst(), "Panel_1:Image_9:Button_3"));
    ASSERT_TRUE(restarted.Transport.Accept());
    ASSERT_TRUE(Pump([] { return CSelectCharPanel::Inst() && CSelectCharPanel::Inst()->IsVisible(); }));
    EXPECT_FALSE(main->IsVisible()) << "the main screen is no longer shown under the creation screen";
    EXPECT_FALSE(CLoginPanel::Inst()->IsVisible());
    EXPECT_FALSE(CLoading::Inst()->IsVisible());
    EXPECT_FALSE(CReLoginPanel::Inst()->IsVisible());
    // The click passes the hit test, so no hidden leftover of the other screens lies over the
    // arrow.
    EXPECT_TRUE(Click(CSelectCharPanel::Inst(), "Image_9:Button_3_0"));
    // Stopped here because the restarted server goes out of scope before TearDown.
    m_Client->Stop();
}

TEST_F(ClientFlow, TheScriptReachesTheBattlePageByPathsAndSaysWhatCoversAClick)
{
    // The guide's title and the buy dialog's question, for their dialog lines.
    AddTexts({ { "new_player_prompt", "Guide" }, { "buy_fast_battle", "Spend 30 diamonds?" } });
    ReachMainScreen(*m_Session, PlayerBlockBytes(41, 1, "Veteran", 1234));
    std::ostringstream printed;
    CTranscript transcript(printed);
    // The runner calls this step while it waits. It keeps Pump's rhythm of a frame and a short
    // pause, and lets the transcript look at the screen after each frame so that changes are
    // printed as they happen.
    CScriptRunner runner(transcript, [&] {
        CFrameDriver::Inst().Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        transcript.Observe();
        return true;
    });
    CTempDir dir;
    // Writes the actions to a file and runs them through a file descriptor. The result is false
    // when an action fails, as the covered click below does.
    auto run = [&](const std::string& actions) {
        CScriptInput input(::open(dir.Write("actions", actions).c_str(), O_RDONLY), true, "actions");
        return runner.Run(input);
    };
    // Records the main screen as it stands before the first action.
    transcript.Observe();
    // Closing the welcome opens the battle prompt, whose button lies over the battle tab.
    EXPECT_FALSE(run("click prompt Button_1\ntab 2\n"));
    EXPECT_NE(printed.str().find("\"tab 2\": the click on tab 2 cannot reach it: main zhandouyindao:Panel_1:Button_9_0 "
                                 "(Button) covers it\n"),
        std::string::npos)
        << printed.str();

    // Empties the output so that the searches below cannot match text from the failed script.
    printed.str("");
    EXPECT_TRUE(run("click main zhandouyindao:Panel_1:Button_9_0\n"
                    "waitfor battle 5\n"
                    "click prompt Button_1\n"
                    "tree battle Panel_1:Image_7\n"
                    "click battle Panel_1:Image_7:CheckBox_1_1\n"
                    "click battle Panel_1:Image_7:Button_4_0\n"
                    "waitfor buy 5\n"
                    "click buy Panel_1:Image_2:Image_3:Button_4\n"
                    "quit\n"))
        << printed.str();
    const std::string text = printed.str();
    // Line breaks on both sides make an entry match a whole line; entries without the closing one
    // match only how a line begins.
    for (const char* line : { "\nscreen: battle\n", "\ntab: 2 battle\n", "\ndialog prompt: \"Guide\"",
             "\n    CheckBox_1_1 CheckBox touch\n", "\n    Button_4_0 Button touch [Fast]\n",
             "\ndialog buy: [X] \"Spend 30 diamonds?\"" })
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    auto* drops = dynamic_cast<CCheckBox*>(CUIFrame::GetChildByPath(CMainPanel::Inst()->GetPage(2)->GetNode(),
        "Panel_1:Image_7:CheckBox_1_1"));
    ASSERT_NE(drops, nullptr);
    // The script's click on the checkbox reached the real widget and changed its state.
    EXPECT_TRUE(drops->IsSelected());
    EXPECT_FALSE(CMainPanel::Inst()->GetBuyDialog()->IsVisible()) << "its cancel closed the buy dialog";
}

TEST_F(ClientFlow, ALostConnectionEndsTheWaitForABatchSaleAnswer)
{
    ReachMainScreen(*m_Session, PlayerBlockBytes(41, 1, "Veteran", 1234));
    CInventoryPage* bag = CInventoryPage::Inst();
    bag->BatchSell(0);
    // Makes sure a wait is under way before the connection goes; without this the later check
    // would pass even if none had ever begun.
    ASSERT_TRUE(bag->IsWaitingForBatchSell());

    m_Session->Server.CloseAllConn();
    ASSERT_TRUE(Pump([] { return CReLoginPanel::Inst()->IsVisible(); }));
    EXPECT_FALSE(bag->IsWaitingForBatchSell()) << "the answer can no longer come";
    // A new sale without a connection must not start a wait either, since no answer would come to
    // end it.
    bag->BatchSell(0);
    EXPECT_FALSE(bag->IsWaitingForBatchSell()) << "nothing went out without a connection";
}

TEST_F(ClientFlow, ARefusedLoginShowsItsNoticeAndLeavesTheLoginPanel)
{
    // The SDK stays silent, so the fields hold just what this test types.
    LaunchToLogin(false);
    auto* account = AccountField();
    account->TypeText("bob");
    // Password empty: refused on the spot, nothing connects.
    ASSERT_TRUE(Click(CLoginPanel::Inst(), "Panel_1:Button_2"));
    EXPECT_EQ(m_Client->GetConn(), nullptr);
    EXPECT_NE(
        CGame::Inst()->TakeLog(CHANNEL_NOTICE).find("Please input account or password."), std::string::npos);

    PasswordField()->TypeText("wrong");
    Server(*m_Session, [](CScriptedGameServer& s) {
        // The first argument of the answer decides: 0 accepts the login in the other tests, 1
        // refuses it here.
        s.LoginAnswers.push_back(LoginAnswerBytes(1, 0, std::string()));
        return 0;
    });
    Login(*m_Session);
    // Both halves are needed. The connection is also null before the client connects, so the
    // recorded login shows that the server was reached and the null connection that the client let
    // go afterwards.
    ASSERT_TRUE(Pump([&] {
        return Server(*m_Session, [](CScriptedGameServer& s) { return s.Logins.size(); }) == 1u
            && m_Client->GetConn() == nullptr;
    }));
    EXPECT_TRUE(CLoginPanel::Inst()->IsVisible());
    // A refusal is not a lost connection: the player stays at the login panel and can correct the
    // input.
    EXPECT_FALSE(CReLoginPanel::Inst()->IsVisible());
    EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr);
}

// A server that takes the connection and never answers the login: after the stored time
// (short here) the client closes the connection and the reconnect dialog says why; the
// connect watcher hears it too. The reason is for that showing only.
TEST_F(ClientFlow, AServerThatNeverAnswersTheLoginIsLeftForTheReconnectDialogAfterTheTimeout)
{
    // Stored before the login starts, in seconds: 0.4 is the 400 ms measured below.
    CSettingsStore::Inst().SetDouble(CGameClient::LoginTimeoutKey, 0.4);
    AddTexts({ { HelloWorld::LOGIN_TIMEOUT_KEY, "no login answer" } });
    std::vector<std::string> heard;
    m_Client->SetConnectWatcher(
        [&heard](CGameClient::EConnectEvent event, const std::string&, const std::string& reason) {
            if (event == CGameClient::LOGIN_TIMED_OUT)
                heard.push_back(reason);
        });
    LaunchToLogin(true);
    ASSERT_TRUE(Pump([] { return AccountField()->GetString() == "alice"; }));
    // Taken before the click, so the measured time contains the whole wait and the lower bound of
    // 400 ms holds however slow the machine is.
    const auto begin = std::chrono::steady_clock::now();
    Login(*m_Session);
    ASSERT_TRUE(Pump([] { return CReLoginPanel::Inst()->IsVisible(); }));
    const auto waited = std::chrono::steady_clock::now() - begin;
    // The watcher holds a reference to the local list, so it is removed before that list goes out
    // of scope.
    m_Client->SetConnectWatcher(nullptr);

    EXPECT_GE(waited, std::chrono::milliseconds(400));
    // The login did arrive, so what ran out was the wait for its answer and not the attempt to
    // connect.
    EXPECT_EQ(Server(*m_Session, [](CScriptedGameServer& s) { return s.Logins.size(); }), 1u);
    EXPECT_EQ(m_Client->GetConn(), nullptr);
    EXPECT_FALSE(CLoading::Inst()->IsVisible());
    auto* text = FindChild<CTextLabel>(CReLoginPanel::Inst()->GetNode(), "Panel_1:Image_9:Text_1");
    ASSERT_NE(text, nullptr);
    // The dialog's text is the dictionary's.
    EXPECT_EQ(text->GetString(), "no login answer");
    EXPECT_EQ(heard, (std::vector<std::string> { "the server did not answer the login in 0.4 s" }));

    ASSERT_TRUE(Click(CReLoginPanel::Inst(), "Panel_1:Image_9:Button_3"));
    EXPECT_FALSE(CReLoginPanel::Inst()->IsVisible());
    EXPECT_TRUE(CLoginPanel::Inst()->IsVisible());
    // The time-out text was for one showing; once the dialog is closed its usual text is back.
    EXPECT_EQ(text->GetString(), "No connection to the server.");
}

// An answer in time ends the wait: the session outlives the timeout.
TEST_F(ClientFlow, ALoginAnsweredInTimeIsNotClosedByTheTimeout)
{
    CSettingsStore::Inst().SetDouble(CGameClient::LoginTimeoutKey, 0.2);
    ReachMainScreen(*m_Session, PlayerBlockBytes(41, 1, "Veteran", 1234));
    // 300 ms of real time exceed the stored 200 ms. The frames after the pause give the client its
    // chance to act on a deadline that was wrongly left running.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Pump([] { return true; }, 5);
    EXPECT_NE(m_Client->GetConn(), nullptr);
    EXPECT_FALSE(CReLoginPanel::Inst()->IsVisible());
}

TEST_F(ClientFlow, GoingToTheBackgroundWhileTheMainScreenIsBuiltBuildsItOnceOnReturn)
{
    LaunchToLogin(true);
    ASSERT_TRUE(Pump([] { return AccountField()->GetString() == "alice"; }));
    Server(*m_Session, [](CScriptedGameServer& s) {
        s.LoginAnswers.push_back(LoginAnswerBytes(0, 0, PlayerBlockBytes(41, 1, "Veteran", 1)));
        return 0;
    });
    Login(*m_Session);
    // The build has begun (the overlay is up) and has not ended.
    ASSERT_TRUE(Pump([] { return CLoading::Inst()->IsVisible(); }));
    // Guards the point of the test: had the build already ended, going to the background would not
    // interrupt it.
    ASSERT_EQ(CMainPanel::Inst(), nullptr);

    CAppDelegate::ApplicationDidEnterBackground();
    // The second call must change nothing; the log is checked for a single "OnEnterBackground"
    // line at the end.
    CAppDelegate::ApplicationDidEnterBackground();
    EXPECT_EQ(m_Client->GetConn(), nullptr);
    EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr);

    SSession second;
    UseSession(second);
    Server(second, [](CScriptedGameServer& s) {
        // Money 2 instead of 1 tells this answer from the one given before the interruption.
        s.LoginAnswers.push_back(LoginAnswerBytes(0, 0, PlayerBlockBytes(41, 1, "Veteran", 2)));
        return 0;
    });
    // Coming back connects again without a click, so the second server only has to accept.
    CAppDelegate::ApplicationWillEnterForeground();
    ASSERT_TRUE(second.Transport.Accept());
    ASSERT_TRUE(Pump([] { return CMainPanel::Inst() && CMainPanel::Inst()->IsVisible(); }));
    EXPECT_EQ(CPlayer::GetMainPlayer()->GetMoney(), 2u);
    EXPECT_FALSE(CLoading::Inst()->IsVisible());
    EXPECT_FALSE(CLoginPanel::Inst()->IsVisible());
    // One of each screen: the build ran once, the second answer only re-initialised.
    size_t backgrounds = 0;
    // The background layers are the children with z-order -1. A screen built twice would leave
    // twice BACKGROUNDS of them.
    for (CSceneNode* child : HelloWorld::Inst()->GetChildren())
        backgrounds += child->GetLocalZOrder() == -1 ? 1 : 0;
    EXPECT_EQ(backgrounds, CMainPanel::BACKGROUNDS);
    size_t logs = 0;
    for (const std::string& line : CLogger::Inst().Lines())
        logs += line == "OnEnterBackground" ? 1 : 0;
    EXPECT_EQ(logs, 1u);
}

TEST_F(ClientFlow, TheSettingsPageStoresTheSoundAndSendsTheIdleOptions)
{
    ReachMainScreen(*m_Session, PlayerBlockBytes(41, 1, "Veteran", 1234));
    ASSERT_TRUE(Click(CMainPanel::Inst()->GetPrompt(), "Button_1"));
    COptionPage* options = COptionPage::Inst();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->m_bVoiceOff);
    options->OnShowOptionPage();

    // Drops the sounds of the clicks so far, so that the next list holds the checkbox's sound
    // alone.
    TakeSounds();
    ASSERT_TRUE(Click(options, "Panel_1_0:Image_23:Image_27:CheckBox_1"));
    EXPECT_TRUE(options->m_bVoiceOff);
    EXPECT_FALSE(CSoundPlayer::Inst().IsBackgroundMusicPlaying());
    EXPECT_FALSE(CMainPanel::Inst()->m_bMainMusic);
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" })
        << "switching off still clicks";
    EXPECT_FALSE(CSettingsStore::Inst().HasKey("Voice")) << "stored only when the page closes";
    ASSERT_TRUE(Click(options, "Panel_1_0:Image_23:Button_7"));
    // The default is false, so true can only come from a stored value.
    EXPECT_TRUE(CSettingsStore::Inst().GetBool("Voice", false));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>()) << "muted";

    // Opened again, because the button pressed above closed the page.
    options->OnShowOptionPage();
    CSceneNode* page = CUIFrame::GetChildByPath(options->GetNode(), "Panel_1_0:Image_23");
    // These buttons are reached by tag. Under child 485, 488 opens the idle options dialog and
    // 487, used at the end, switches the account.
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(page->GetChildByTag(485)->GetChildByTag(488))));
    auto* dialog = dynamic_cast<CWidget*>(options->GetNode()->GetChildByName("guaji"));
    ASSERT_NE(dialog, nullptr);
    for (int box = 1; box <= 5; ++box)
        EXPECT_FALSE(dynamic_cast<CCheckBox*>(
            CUIFrame::GetChildByPath(dialog, ("Image_32:CheckBox_" + std::to_string(box)).c_str()))
                         ->IsSelected());
    // Boxes are numbered from 1 and the settings from 0: box 4 is m_bAutoSell[3] and the fourth
    // digit of "00010".
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(CUIFrame::GetChildByPath(dialog, "Image_32:CheckBox_4"))));
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(CUIFrame::GetChildByPath(dialog, "Image_32:Button_21"))));
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_TRUE(CSettingsStore::Inst().GetBool("ZiSeZhuangBei", false));
    // Read with the opposite default: true would come back if the key were missing, so false shows
    // that an unticked box is stored too.
    EXPECT_FALSE(CSettingsStore::Inst().GetBool("ChengSeZhuangBei", true));
    const PlayerSetting& setting = CPlayer::GetMainPlayer()->GetPlayerSetting();
    EXPECT_TRUE(setting.m_bAutoSell[3]);
    EXPECT_FLOAT_EQ(setting.m_fGameVersion, 0.8f) << "the version stays the stored one";
    // The login's options first, then the dialog's.
    ASSERT_TRUE(Pump(
        [&] { return Recorded(*m_Session, [](CRecordingServer& s) { return s.Options.size(); }) == 2u; }));
    EXPECT_EQ(Recorded(*m_Session, [](CRecordingServer& s) { return s.Options.at(1); }), "00010");

    // Switching account: the login screen and its music, whatever the sound switch.
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(page->GetChildByTag(485)->GetChildByTag(487))));
    EXPECT_EQ(m_Client->GetConn(), nullptr);
    EXPECT_TRUE(CLoginPanel::Inst()->IsVisible());
    EXPECT_FALSE(CMainPanel::Inst()->IsVisible());
    EXPECT_EQ(CSoundPlayer::Inst().GetBackgroundMusic(), "music/denglu.mp3");
}

TEST_F(ClientFlow, TheMainScreensOverlaysBackgroundsAndExperienceBar)
{
    ReachMainScreen(*m_Session, PlayerBlockBytes(41, 1, "Veteran", 1234));
    CMainPanel* main = CMainPanel::Inst();
    ASSERT_TRUE(Click(main->GetPrompt(), "Button_1"));

    // Level 1 with no experience: the bar is empty and names the next threshold.
    auto* bar = dynamic_cast<CLoadingBar*>(CUIFrame::GetChildByPath(main->GetNode(), "Image_2:LoadingBar_2"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->GetPercent(), 0.0f);
    EXPECT_EQ(dynamic_cast<CTextLabel*>(bar->GetChildByName("Text_1"))->GetString(), "0/100");

    // The black overlay closes by itself after its time and empties its content host.
    main->GetBlackPanel()->AddChild(new CSceneNode());
    // The time is in milliseconds. The panel returned by GetBlackPanel is the content host; what
    // is shown and hidden is its parent.
    main->ShowBlackPanel(3000);
    EXPECT_TRUE(main->GetBlackPanel()->GetParent()->IsVisible());
    // The condition is looked at only after 170 frames, about 2.83 s of game time; the 3000 ms are
    // reached near frame 180, and Pump goes on until the overlay has closed.
    ASSERT_TRUE(Pump([&] { return !main->GetBlackPanel()->GetParent()->IsVisible(); }, 170));
    EXPECT_EQ(main->GetBlackPanel()->GetChildrenCount(), 0u);
    // A click closes it at once and cancels its time-out.
    main->ShowBlackPanel(3000);
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(main->GetBlackPanel())));
    EXPECT_FALSE(main->GetBlackPanel()->GetParent()->IsVisible());
    main->ShowBlackPanel(0);
    // 200 frames are about 3.33 s, longer than the 3000 ms of the showing closed by the click, so
    // a time-out left over from it would close this one.
    Pump([] { return true; }, 200);
    EXPECT_TRUE(main->GetBlackPanel()->GetParent()->IsVisible()) << "0: stays until clicked";
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(main->GetBlackPanel())));

    // A confirm that opens the next buy dialog leaves that one open.
    int confirmed = 0;
    main->ShowCommonBuy(
        [&](CWidget*) {
            ++confirmed;
            // Opens the next question from inside the first one's confirm, so closing the dialog
            // after the callback would wrongly hide the new question.
            main->ShowCommonBuy([&](CWidget*) { confirmed += 10; }, "second");
        },
        "first");
    // The same dialog serves both questions, so this pointer and its button stay good for the
    // second click.
    CSceneNode* dialog = main->GetBuyDialog();
    auto* ok = dynamic_cast<CWidget*>(CUIFrame::GetChildByPath(dialog, "Panel_1:Image_2:Image_3:Button_4_0"));
    ASSERT_TRUE(Click(ok));
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(
        dynamic_cast<CTextLabel*>(CUIFrame::GetChildByPath(dialog, "Panel_1:Image_2:Image_3:Image_6:Text_1"))
            ->GetString(),
        "second");
    ASSERT_TRUE(Click(ok));
    // 1 from the first callback and 10 from the second: each ran once, and the second click did
    // not run the first again.
    EXPECT_EQ(confirmed, 11);
    EXPECT_FALSE(dialog->IsVisible());

    // Backgrounds chosen by other screens give way to the tab's own.
    main->SetBackground(6);
    EXPECT_TRUE(main->GetBackgroundLayer(6)->IsVisible());
    EXPECT_FALSE(main->GetBackgroundLayer(0)->IsVisible());
    main->SetPage(1);
    EXPECT_FALSE(main->GetBackgroundLayer(6)->IsVisible());
    EXPECT_TRUE(main->GetBackgroundLayer(1)->IsVisible());
    main->SetPage(6);
    EXPECT_EQ(main->GetCurPage(), main->GetPage(1)) << "out of range: nothing";

    // A screen that takes the full screen hides the tab's page; the tab brings it back.
    CUIFrame* other = main->GetPage(3);
    other->ShowFullScreen();
    EXPECT_EQ(main->GetCurPage(), other);
    EXPECT_TRUE(other->IsVisible());
    EXPECT_FALSE(main->GetPage(1)->IsVisible());
    // Tab 1 was also the last tab chosen, but another page is current, so the request must not be
    // skipped as a repeat.
    main->SetPage(1);
    EXPECT_TRUE(main->GetPage(1)->IsVisible());
    EXPECT_FALSE(other->IsVisible());
}

TEST_F(ClientFlow, TheCreationScreenCutsNamesAtWholeCharactersAndSlidesItsDescription)
{
    LaunchToLogin(true);
    ASSERT_TRUE(Pump([] { return AccountField()->GetString() == "alice"; }));
    Server(*m_Session, [](CScriptedGameServer& s) {
        s.LoginAnswers.push_back(LoginAnswerBytes(0, 7, std::string()));
        return 0;
    });
    Login(*m_Session);
    ASSERT_TRUE(Pump([] { return CSelectCharPanel::Inst() && CSelectCharPanel::Inst()->IsVisible(); }));
    CSelectCharPanel* create = CSelectCharPanel::Inst();

    // Closing slides the panel shut in 16 ticks of 33 ms; a second press turns it back.
    auto* desc
        = dynamic_cast<CWidget*>(CUIFrame::GetChildByPath(create->GetNode(), "Image_9:Panel_1:Panel_3"));
    ASSERT_NE(desc, nullptr);
    ASSERT_TRUE(Click(create, "Image_9:Panel_1:Button_5"));
    // Ten frames are about 167 ms, some five of the sixteen ticks, so the width is caught well
    // between open and shut.
    Pump([] { return true; }, 10);
    const float part = desc->GetSizePercent().x;
    EXPECT_GT(part, 0.0f);
    EXPECT_LT(part, 1.0f);
    ASSERT_TRUE(Click(create, "Image_9:Panel_1:Button_5"));
    // Waits for exactly 1.0: the turned slide has to end at the full width and not merely near it.
    // Five seconds is ample, as a full slide takes 16 * 33 = 528 ms.
    ASSERT_TRUE(Pump([&] { return desc->GetSizePercent().x == 1.0f; }, 0, 5000));

    // 21 ASCII bytes and a two-byte character do not fit the 22 bytes: the character goes.
    ASSERT_TRUE(Type(create, "Image_9:Image_3:TextField_1", std::string(21, 'a') + "\xC3\xA9"));
    ASSERT_TRUE(Click(create, "Image_9:Button_2"));
    ASSERT_TRUE(Pump(
        [&] { return Server(*m_Session, [](CScriptedGameServer& s) { return s.Creates.size(); }) == 1u; }));
    EXPECT_EQ(Server(*m_Session, [](CScriptedGameServer& s) { return s.Creates.at(0).Name; }),
        std::string(21, 'a'));
    // No arrow was pressed, so the first page, index 0, gives profession 1.
    EXPECT_EQ(Server(*m_Session, [](CScriptedGameServer& s) { return s.Creates.at(0).WorkID; }), 1);
}

} // namespace
