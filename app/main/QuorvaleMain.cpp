// The client as a Linux program on the headless engine: it runs the frame loop at real
// time or faster, prints what a player would see and takes its UI actions from a script
// file or standard input.
#include "app/CAppDelegate.h"
#include "app/CGameClient.h"
#include "app/HelloWorld.h"
#include "app/main/CClientOptions.h"
#include "app/main/CScriptRunner.h"
#include "app/main/CSdkLoginFile.h"
#include "app/main/CTranscript.h"
#include "engine/CFileUtils.h"
#include "engine/CFrameDriver.h"
#include "engine/CSettingsStore.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

// Exits with 0 when the script ran through, 1 when an action failed, and 2 for bad options or an
// unreadable script.
int main(int argc, char** argv)
{
    CClientOptions options;
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        std::cerr << error << '\n' << CClientOptions::Usage() << '\n';
        return 2;
    }
    CFileUtils::Inst().SetSearchRoots({ options.Assets });
    // Has to come before the GetWritablePath call below, which builds the path of sdk_login.txt.
    CFileUtils::Inst().SetWritablePath(options.DataDir);

    CSettingsStore& store = CSettingsStore::Inst();
    CGameClient* client = CGameClient::Inst();
    client->SetServerAdress(options.ServerAddress.empty()
            ? store.GetString("ServerAddress", CGameClient::DefaultServerAddress).c_str()
            : options.ServerAddress.c_str());
    const int storedPort = store.GetInt("ServerPort", static_cast<int>(CGameClient::DefaultServerPort));
    // An option of 0 means no port was given. A stored port outside 1 to 65535, such as 70000,
    // gives way to the default.
    client->SetServerPort(options.ServerPort != 0
            ? options.ServerPort
            : (storedPort > 0 && storedPort <= 65535 ? static_cast<unsigned>(storedPort)
                                                     : CGameClient::DefaultServerPort));
    CSdkLoginFile::Install(CFileUtils::Inst().GetWritablePath() + "sdk_login.txt");

    CTranscript transcript(std::cout);
    // Set before the launch, so lines sent during it are caught too.
    HelloWorld::SetChannelWatcher(
        [&transcript](EChannel channel, const char* line) { transcript.OnLine(channel, line); });
    CAppDelegate::ApplicationDidFinishLaunching();
    // From here every way out of main ends the threads before the statics go.
    struct SOrderlyEnd
    {
        // Locals are destroyed in reverse order, so this runs while the transcript, which the
        // watcher refers to, still exists.
        ~SOrderlyEnd() { CAppDelegate::ApplicationWillTerminate(); }
    } orderlyEnd;

    CFrameDriver& driver = CFrameDriver::Inst();
    // The real time between frames: a Speed of 2 halves it.
    const auto realFrame
        = std::chrono::duration<double>(CFrameDriver::DEFAULT_FRAME_INTERVAL / options.Speed);
    auto next = std::chrono::steady_clock::now();
    CScriptRunner runner(transcript, [&] {
        driver.Frame();
        transcript.OnFrame();
        // Counted from the previous deadline, not from now, so a late frame is made up: with 10 ms
        // steps, a frame taking 14 ms leaves 6 ms for the next.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(realFrame);
        std::this_thread::sleep_until(next);
        return !driver.HasEnded();
    });

    bool ok = true;
    if (options.Script.empty() || options.Script == "-") {
        ok = runner.Run(std::cin);
    } else {
        std::ifstream script(options.Script);
        if (!script) {
            std::cerr << "cannot read " << options.Script << '\n';
            return 2;
        }
        ok = runner.Run(script);
    }
    client->Stop();
    transcript.Print(ok ? "end" : "end with errors");
    // The watcher refers to the local transcript, so it must not stay set after main returns.
    HelloWorld::SetChannelWatcher(nullptr);
    return ok ? 0 : 1;
}
