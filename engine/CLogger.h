#pragma once
// Headless stand-in for the engine's logger. Keeps the latest lines in memory
// (tests read them back) and optionally echoes them to stderr. Thread-safe.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

class CLogger
{
public:
    // Older lines are dropped beyond this, so a noisy loop cannot exhaust memory.
    static constexpr size_t MAX_LINES = 4096;

    static CLogger& Inst();

    // The format is always our own constant; outside texts go in as %s arguments.
    void Print(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    std::vector<std::string> Lines() const;
    void Clear();
    void SetEcho(bool echo);

private:
    CLogger() = default;

    mutable std::mutex m_Mutex;
    std::deque<std::string> m_Lines;
    bool m_Echo = false;
};
