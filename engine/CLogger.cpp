/*
 * Turns printf-style calls into lines kept in a bounded queue. Formatting works on locals, so the
 * mutex covers only the echo and the queue.
 */
#include "engine/CLogger.h"

#include <cstdarg>
#include <cstdio>

CLogger& CLogger::Inst()
{
    static CLogger s_Inst;
    return s_Inst;
}

void CLogger::Print(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // Formatting uses up a va_list, so the first attempt takes the copy and leaves args for a
    // second.
    va_copy(copy, args);
    // Most lines fit a short buffer and are formatted once; a longer one a second time.
    char shortLine[256];
    int len = std::vsnprintf(shortLine, sizeof(shortLine), fmt, copy);
    va_end(copy);
    std::string line;
    // len leaves out the terminator: 255 still fits, 256 does not. A negative len, a formatting
    // error, leaves the line empty.
    if (len > 0 && static_cast<size_t>(len) < sizeof(shortLine)) {
        line.assign(shortLine, static_cast<size_t>(len));
    } else if (len > 0) {
        // One more byte for the terminator: 300 characters need 301, cut back to 300 afterwards.
        line.resize(static_cast<size_t>(len) + 1);
        std::vsnprintf(&line[0], line.size(), fmt, args);
        line.resize(static_cast<size_t>(len));
    }
    va_end(args);
    while (!line.empty() && line.back() == '\n')
        line.pop_back();

    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Echo)
        std::fprintf(stderr, "%s\n", line.c_str());
    m_Lines.push_back(std::move(line));
    if (m_Lines.size() > MAX_LINES)
        m_Lines.pop_front();
}

std::vector<std::string> CLogger::Lines() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return std::vector<std::string>(m_Lines.begin(), m_Lines.end());
}

void CLogger::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Lines.clear();
}

void CLogger::SetEcho(bool echo)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Echo = echo;
}
