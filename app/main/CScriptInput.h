#pragma once

#include <cstddef>
#include <string>

// The script's lines, read without ever blocking: from the script file or from standard
// input, so frames (and with them the network) keep running while the next line is
// awaited. A line ends with LF, CR LF or the end of the input.
class CScriptInput
{
public:
    static constexpr size_t MAX_LINE = 4096;

    enum EResult
    {
        LINE,
        // Nothing complete to read yet: run a frame and ask again.
        NOTHING_YET,
        END,
        // A line longer than MAX_LINE.
        TOO_LONG,
        READ_ERROR,
    };

    // fd: open for reading; closed on destruction when owned.
    CScriptInput(int fd, bool owned);
    ~CScriptInput();
    CScriptInput(const CScriptInput&) = delete;
    CScriptInput& operator=(const CScriptInput&) = delete;

    EResult Next(std::string& line);
    // After READ_ERROR: why.
    const std::string& GetError() const { return m_strError; }

private:
    // Takes a complete line out of the buffer; false when there is none.
    bool TakeLine(std::string& line);

    int m_nFd;
    bool m_bOwned;
    bool m_bEnded = false;
    std::string m_strBuffer;
    std::string m_strError;
};
