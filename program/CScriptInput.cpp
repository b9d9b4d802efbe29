/*
 * Cuts what arrives on a descriptor into script lines without waiting for more. Next hands out a
 * line already buffered by TakeLine, and only without one polls and reads a chunk, looping until
 * it has a line, the end, an error or nothing to read.
 */
#include "program/CScriptInput.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>
#include <utility>

CScriptInput::CScriptInput(int fd, bool owned, std::string name)
    : m_nFd(fd)
    , m_bOwned(owned)
    , m_strName(std::move(name))
{
}

CScriptInput::~CScriptInput()
{
    if (m_bOwned && m_nFd >= 0)
        ::close(m_nFd);
}

bool CScriptInput::TakeLine(std::string& line)
{
    const size_t end = m_strBuffer.find('\n');
    if (end == std::string::npos)
        return false;
    line.assign(m_strBuffer, 0, end);
    m_strBuffer.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

CScriptInput::EResult CScriptInput::Next(std::string& line)
{
    for (;;) {
        if (TakeLine(line)) {
            ++m_nLine;
            return line.size() > MAX_LINE ? TOO_LONG : LINE;
        }
        // No line break so far and already 4097 characters: refused before its end arrives. The
        // test before each read keeps the buffer to 8192 characters.
        if (m_strBuffer.size() > MAX_LINE) {
            ++m_nLine;
            return TOO_LONG;
        }
        if (m_bEnded) {
            if (m_strBuffer.empty())
                return END;
            // The last line has no line break.
            ++m_nLine;
            line.swap(m_strBuffer);
            m_strBuffer.clear();
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return LINE;
        }
        // The zero timeout makes poll only ask, so the read below starts when there is something
        // to take.
        pollfd ready = { m_nFd, POLLIN, 0 };
        const int n = ::poll(&ready, 1, 0);
        if (n < 0 && errno != EINTR) {
            m_strError = std::strerror(errno);
            return READ_ERROR;
        }
        if (n <= 0)
            return NOTHING_YET;
        char chunk[MAX_LINE];
        const ssize_t got = ::read(m_nFd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN)
                return NOTHING_YET;
            m_strError = std::strerror(errno);
            return READ_ERROR;
        }
        // The loop goes round once more to hand out an unfinished last line before END.
        if (got == 0)
            m_bEnded = true;
        m_strBuffer.append(chunk, static_cast<size_t>(got));
    }
}
