// The loopback game server: listens on 127.0.0.1, plays the game's server side for one
// or more clients, and runs its clock at a speed factor. Ends on SIGINT or SIGTERM;
// SIGUSR1 ends its day at once.
#include "app/CGame.h"
#include "program/CArgumentValue.h"
#include "program/CStartupCheck.h"
#include "program/CWireLog.h"
#include "data/CFormula.h"
#include "data/SLevelData.h"
#include "engine/CFileUtils.h"
#include "testserver/CLoopbackAcceptor.h"
#include "testserver/CLoopbackGameServer.h"
#include "testserver/CStartGrants.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A signal handler may portably write little more than this type, so the handlers only set flags
// and the main loop does the work.
volatile std::sig_atomic_t s_bStop = 0;

void OnSignal(int)
{
    s_bStop = 1;
}

// A flag, not a count: two signals within one pass of the loop end one day.
volatile std::sig_atomic_t s_bEndDay = 0;

void OnEndDaySignal(int)
{
    s_bEndDay = 1;
}

constexpr int TICK_MS = 10;

// The defaults and ranges are repeated by hand from main, so a change there has to be made here as
// well.
const char* const USAGE = "usage: quorvale_testserver [--port N] [--speed F] [--assets DIR] [--level N] [--day-length S]\n"
                          "                           [--grant ITEM_ID:COUNT | --grant NAME:COUNT]... [--wire-log FILE]\n"
                          "                           [--sceneless]\n"
                          "  --port N       the port on 127.0.0.1, 0 to 65535; 0 picks a free one (default 3333)\n"
                          "  --speed F      game seconds per real second, 0.01 to 10000 (default 1)\n"
                          "  --assets DIR   the game data (default assets/)\n"
                          "  --level N      the level new characters start at, 1 to 200 and a level of the\n"
                          "                 level table (default 1)\n"
                          "  --day-length S the server's day in game seconds, 1 to 86400: at each day's end\n"
                          "                 it resets the daily counts and says so (default 86400);\n"
                          "                 SIGUSR1 ends the running day at once\n"
                          "  --grant ITEM_ID:COUNT\n"
                          "                 new characters get COUNT (1 to 999) of the item table's item\n"
                          "                 ITEM_ID, sent as the server sends any goods; repeatable\n"
                          "  --grant reputation:COUNT, --grant cloak:LEVEL\n"
                          "                 and that much reputation, or the cloak at that level of the\n"
                          "                 cloak table, which the client reads from the character's\n"
                          "                 next login\n"
                          "  --grant military:COUNT\n"
                          "                 and that much military merit, sent as the server changes it\n"
                          "  --sceneless    a character that has not played the new-player battles logs in\n"
                          "                 without a scene, and its battle page asks for them\n"
                          "  --wire-log FILE\n"
                          "                 log the name of every message sent and received (default: none)\n"
                          "  --help         this text\n"
                          "It answers every request of the game: logins and characters, the new-player\n"
                          "battles, idle, boss, daily, sky-tower, fast and arena battles, items, forge,\n"
                          "pets, skills, research, stores and recharges, welfare and activities, mail,\n"
                          "chat, relations, rankings, arena, worship and guilds with their guild boss.";

} // namespace

// Exits with 0 after a normal stop or --help, 2 for bad options, game data or log file, and 1 when
// the port cannot be opened. Everything the options name is checked before the server starts
// listening.
int main(int argc, char** argv)
{
    long port = 3333;
    double speed = 1.0;
    std::string assets = "assets/";
    long level = 1;
    // Also the upper limit passed when --day-length is read.
    long dayLength = static_cast<long>(CLoopbackGameServer::REAL_DAY_MS / 1000);
    // Checked once the item table is loaded.
    std::vector<std::string> grantTexts;
    std::string wireLogPath;
    bool sceneless = false;
    std::string error;
    // Steps over an option and its value together; options without a value have to correct the
    // step.
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << USAGE << '\n';
            return 0;
        }
        if (option == "--sceneless") {
            sceneless = true;
            // Takes back half of the loop's step, as no value follows: at i = 3 the next option
            // read is argv[4].
            --i;
            continue;
        }
        // Stays false for an unknown option or a missing value, so these share the error exit
        // below with values that fail to parse.
        bool ok = false;
        if (option != "--port" && option != "--speed" && option != "--assets" && option != "--level"
            && option != "--day-length" && option != "--grant" && option != "--wire-log")
            error = "unknown option " + option;
        else if (i + 1 >= argc)
            error = "missing value for " + option;
        else if (option == "--port")
            ok = CArgumentValue::ReadWhole(option, argv[i + 1], 0, 65535, port, error);
        else if (option == "--speed")
            ok = CArgumentValue::ReadNumber(option, argv[i + 1], 0.01, 10000.0, speed, error);
        else if (option == "--level")
            ok = CArgumentValue::ReadWhole(option, argv[i + 1], 1, 200, level, error);
        else if (option == "--day-length")
            ok = CArgumentValue::ReadWhole(option, argv[i + 1], 1, dayLength, dayLength, error);
        else if (option == "--grant") {
            grantTexts.push_back(argv[i + 1]);
            ok = true;
        } else if (option == "--wire-log") {
            wireLogPath = argv[i + 1];
            ok = true;
        } else {
            // Only --assets is left here, because the first test let known names alone through. A
            // new option needs both a place in that test and a branch of its own, or its value
            // would be taken as the data directory.
            assets = argv[i + 1];
            ok = true;
        }
        if (!ok) {
            std::cerr << "quorvale_testserver: " << error << " (quorvale_testserver --help lists the options)\n";
            return 2;
        }
    }
    if (!CStartupCheck::CheckAssets(assets, error)) {
        std::cerr << "quorvale_testserver: " << error << '\n';
        return 2;
    }
    // Installed before the tables load, so a stop signal during loading is remembered and the main
    // loop ends before its first pass.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGUSR1, OnEndDaySignal);

    // The search root has to be set before InitGlobal, which loads the tables the level and grant
    // checks below rely on.
    CFileUtils::Inst().SetSearchRoots({ assets });
    CGame::Inst()->InitGlobal();
    // A level the level table has no row for would be ignored: refuse it.
    const SLevelData* row = CFormula::Inst().GetLevelDataByLevel(static_cast<unsigned short>(level));
    // The row's own level is compared too, so a row found for some other level does not pass as
    // the one asked for.
    if (!row || row->Level != level) {
        std::cerr << "quorvale_testserver: --level " << level << ": the level table of " << assets
                  << " has no row for it (quorvale_testserver --help lists the options)\n";
        return 2;
    }
    CStartGrants grants;
    for (const std::string& text : grantTexts)
        if (!grants.Add(text, error)) {
            std::cerr << "quorvale_testserver: " << error << " (quorvale_testserver --help lists the options)\n";
            return 2;
        }
    // Declared before the server, which keeps a pointer to it: locals are destroyed in reverse
    // order, so the log outlives the server, and the server the acceptor.
    CWireLog wireLog("server");
    if (!wireLogPath.empty() && !wireLog.Open(wireLogPath, error)) {
        std::cerr << "quorvale_testserver: " << error << '\n';
        return 2;
    }
    CLoopbackGameServer server(std::cout);
    if (!wireLogPath.empty())
        server.SetWireLog(&wireLog);
    // All settings are made before the acceptor starts, so the first client already meets them.
    server.SetGrants(grants);
    server.SetSceneless(sceneless);
    server.SetStartLevel(static_cast<uint16_t>(level));
    // Widened before multiplying; a day of 60 seconds becomes 60000 ms.
    server.SetDayLength(static_cast<uint64_t>(dayLength) * 1000u);
    CLoopbackAcceptor acceptor(&server);
    if (!acceptor.Start(static_cast<unsigned short>(port))) {
        std::cerr << "server: cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    // The port is asked of the acceptor, since --port 0 leaves the choice to the system. endl
    // flushes, so a program waiting for this line gets it at once.
    std::cout << "server: listening on 127.0.0.1:" << acceptor.GetPort() << std::endl;
    // The clock follows real time, a stall counting as one second at most; the fraction
    // of a game millisecond is carried, so a slow speed still advances it.
    auto last = std::chrono::steady_clock::now();
    double owed = 0.0;
    while (!s_bStop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(TICK_MS));
        const auto now = std::chrono::steady_clock::now();
        // At speed 0.01 a pass of 10 ms owes 0.1 game ms, so about ten passes make one. At speed
        // 10000 the cap holds a pass to 10,000,000 game ms, well within the 32 bits Advance is
        // given.
        owed += std::min(std::chrono::duration<double, std::milli>(now - last).count(), 1000.0) * speed;
        last = now;
        const double step = std::floor(owed);
        owed -= step;
        if (s_bEndDay) {
            // Cleared before the day ends, so a signal arriving during EndDay is kept for the next
            // pass.
            s_bEndDay = 0;
            server.EndDay();
        }
        // Called on every pass, with a step of 0 when no whole game millisecond is due yet.
        server.Advance(static_cast<uint32_t>(step));
    }
    // No new connections are taken from here on, so that closing the existing ones leaves none
    // behind.
    acceptor.Stop();
    server.CloseAllConn();
    std::cout << "server: stopped" << std::endl;
    return 0;
}
