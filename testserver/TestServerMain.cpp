// The loopback game server: listens on 127.0.0.1, plays the game's server side for one
// or more clients, and runs its clock at a speed factor. Ends on SIGINT or SIGTERM.
//
//   quorvale_testserver [--port N] [--speed F] [--assets DIR]   (port 0: any free one)
#include "app/CGame.h"
#include "engine/CFileUtils.h"
#include "testserver/CLoopbackAcceptor.h"
#include "testserver/CLoopbackGameServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace {

volatile std::sig_atomic_t s_bStop = 0;

void OnSignal(int)
{
    s_bStop = 1;
}

constexpr int TICK_MS = 10;

} // namespace

int main(int argc, char** argv)
{
    unsigned long port = 3333;
    double speed = 1.0;
    std::string assets = "assets/";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--port")
            port = std::strtoul(value, nullptr, 10);
        else if (option == "--speed")
            speed = std::strtod(value, nullptr);
        else if (option == "--assets")
            assets = value;
        else {
            std::cerr << "unknown option " << option << '\n';
            return 2;
        }
    }
    if (port > 65535 || !(speed > 0.0 && speed <= 1000.0)) {
        std::cerr << "usage: quorvale_testserver [--port 0-65535] [--speed 0-1000] [--assets DIR]\n";
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    CFileUtils::Inst().SetSearchRoots({ assets });
    CGame::Inst()->InitGlobal();
    CLoopbackGameServer server(std::cout);
    CLoopbackAcceptor acceptor(&server);
    if (!acceptor.Start(static_cast<unsigned short>(port))) {
        std::cerr << "server: cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    std::cout << "server: listening on 127.0.0.1:" << acceptor.GetPort() << std::endl;
    const auto step = static_cast<uint32_t>(TICK_MS * speed);
    while (!s_bStop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(TICK_MS));
        server.Advance(step);
    }
    acceptor.Stop();
    server.CloseAllConn();
    std::cout << "server: stopped" << std::endl;
    return 0;
}
