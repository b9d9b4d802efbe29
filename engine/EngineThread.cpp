#include "engine/EngineThread.h"

#include <thread>

namespace {

// Initialised before main() runs, hence on the main thread.
const std::thread::id s_MainThread = std::this_thread::get_id();

} // namespace

bool IsEngineThread()
{
    return std::this_thread::get_id() == s_MainThread;
}
