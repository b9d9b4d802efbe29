#include "program/CStopSignals.h"

#include "engine/EveryFrame.h"

#include <atomic>
#include <csignal>

namespace {

// Lock-free, so the handler may store it on any thread.
std::atomic<int> s_nCaught { 0 };
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler stores it");

void OnSignal(int signal)
{
    s_nCaught.store(signal);
}

} // namespace

void CStopSignals::Install()
{
    struct sigaction action
    {
    };
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Calls under way on other threads go on; the default comes back for a second signal.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

QV_EVERY_FRAME int CStopSignals::Caught()
{
    return s_nCaught.load();
}

const char* CStopSignals::Name(int signal)
{
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}
