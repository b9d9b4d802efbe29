// The client as a Linux program on the headless engine: it runs the frame loop at real
// time or faster, prints what a player would see and takes its UI actions from a script
// file or standard input.
#include "CommonFile/LargeAllocations.h"
#include "app/CAppDelegate.h"
#include "app/CGameClient.h"
#include "app/HelloWorld.h"
#include "program/CClientOptions.h"
#include "program/CFramePacer.h"
#include "program/CScriptInput.h"
#include "program/CScreenNames.h"
#include "program/CScriptRunner.h"
#include "program/CSdkLoginFile.h"
#include "program/CServerSetting.h"
#include "program/CStartupCheck.h"
#include "program/CStopSignals.h"
#include "program/CTranscript.h"
#include "program/CWireLog.h"
#include "engine/CFileUtils.h"
#include "engine/CFrameDriver.h"
#include "engine/CSettingsStore.h"
#include "engine/EveryFrame.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

namespace {

// One frame, the transcript's look after it and the sleep until the next one is due;
// false once the loop is to end.
QV_EVERY_FRAME bool RunFrame(CFrameDriver& driver, CTranscript& transcript, CFramePacer& pacer)
{
    if (CStopSignals::Caught() != 0)
        return false;
    driver.Frame();
    transcript.Observe();
    CFramePacer::Sleep(pacer.AfterFrame(&CFramePacer::Now));
    return !driver.HasEnded();
}

} // namespace

int main(int argc, char** argv)
{
    KeepLargeAllocationsOnHeap();
    CClientOptions options;
    std::string error;
    switch (options.Parse(argc, argv, error)) {
    case CClientOptions::PARSE_HELP:
        std::cout << CClientOptions::Usage() << "\n\n" << CScriptRunner::Help() << "\n\n" << CScreenNames::Help() << '\n';
        return 0;
    case CClientOptions::PARSE_ERROR:
        std::cerr << "quorvale: " << error << " (quorvale --help lists the options)\n";
        return 2;
    case CClientOptions::PARSE_OK:
        break;
    }
    // Absolute: relative names are looked up among the asset roots.
    std::error_code ec;
    const std::string dataDir = std::filesystem::absolute(options.DataDir, ec).string();
    if (!CStartupCheck::CheckAssets(options.Assets, error) || !CStartupCheck::CheckDataDir(dataDir, error)) {
        std::cerr << "quorvale: " << error << '\n';
        return 2;
    }
    CFileUtils::Inst().SetSearchRoots({ options.Assets });
    CFileUtils::Inst().SetWritablePath(dataDir);
    if (!CStartupCheck::CheckSettings(error)) {
        std::cerr << "quorvale: " << error << '\n';
        return 2;
    }
    std::unique_ptr<CScriptInput> input;
    if (options.Script.empty() || options.Script == "-") {
        input = std::make_unique<CScriptInput>(0, false, "standard input");
    } else {
        int fd = -1;
        if (!CStartupCheck::OpenScript(options.Script, fd, error)) {
            std::cerr << "quorvale: " << error << '\n';
            return 2;
        }
        input = std::make_unique<CScriptInput>(fd, true, options.Script);
    }

    CWireLog wireLog("client");
    if (!options.WireLog.empty() && !wireLog.Open(options.WireLog, error)) {
        std::cerr << "quorvale: " << error << '\n';
        return 2;
    }

    std::vector<std::string> settingWarnings;
    const CServerSetting server = CServerSetting::Choose(options, settingWarnings);
    CGameClient* client = CGameClient::Inst();
    client->SetServerAdress(server.Address.c_str());
    client->SetServerPort(server.Port);

    CSettingsStore& store = CSettingsStore::Inst();
    CTranscript transcript(std::cout);
    for (const std::string& warning : settingWarnings)
        transcript.Print("warning: " + warning);
    CSdkLoginFile sdk(CFileUtils::Inst().GetWritablePath() + "sdk_login.txt",
        [&transcript](const std::string& warning) { transcript.Print("warning: " + warning); });
    HelloWorld::SetChannelWatcher(
        [&transcript](EChannel channel, const char* line) { transcript.OnLine(channel, line); });
    store.SetWriteFailureWatcher([&transcript](const std::string& problem) { transcript.Print("warning: " + problem); });
    if (!options.WireLog.empty())
        client->SetPackageWatch([&wireLog](bool sent, unsigned short type) { wireLog.Note(sent, type); });
    client->SetConnectWatcher(
        [&transcript](CGameClient::EConnectEvent event, const std::string& where, const std::string& reason) {
            transcript.OnConnectEvent(event, where, reason);
        });
    CStopSignals::Install();
    CAppDelegate::ApplicationDidFinishLaunching();
    // From here every way out of main ends the threads before the statics go.
    struct SOrderlyEnd
    {
        ~SOrderlyEnd() { CAppDelegate::ApplicationWillTerminate(); }
    } orderlyEnd;

    CFrameDriver& driver = CFrameDriver::Inst();
    CFramePacer pacer(options.Speed, CFrameDriver::DEFAULT_FRAME_INTERVAL, CFramePacer::Now());
    CScriptRunner runner(transcript, [&] { return RunFrame(driver, transcript, pacer); });

    const bool ok = runner.Run(*input);
    client->Stop();
    const int stopSignal = CStopSignals::Caught();
    if (stopSignal != 0)
        transcript.Print(std::string("end, interrupted by ") + CStopSignals::Name(stopSignal));
    else
        transcript.Print(ok ? "end" : "end with errors");
    client->SetConnectWatcher(nullptr);
    client->SetPackageWatch(nullptr);
    HelloWorld::SetChannelWatcher(nullptr);
    // The values of the last frames, written while the transcript can still warn.
    store.WriteNow();
    store.SetWriteFailureWatcher(nullptr);
    // As a shell tells a program a signal ended: 130 for SIGINT, 143 for SIGTERM.
    if (stopSignal != 0)
        return 128 + stopSignal;
    return ok ? 0 : 1;
}
