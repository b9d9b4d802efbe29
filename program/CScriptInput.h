#pragma once

#include <cstddef>
#include <string>

// The script's lines, read without ever blocking: from the script file or from standard
// input, so frames (and with them the network) keep running while the next line is
// awaited. A line ends with LF, CR LF or the end of the input. Error lines name the
// input and the line number, so a mistake is found in the script.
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

    // fd: open for reading; closed on destruction when owned. name: what error lines
    // call the input (the script's path, or "standard input").
    CScriptInput(int fd, bool owned, std::string name);
    ~CScriptInput();
    CScriptInput(const CScriptInput&) = delete;
    CScriptInput& operator=(const CScriptInput&) = delete;

    EResult Next(std::string& line);
    // After READ_ERROR: why.
    const std::string& GetError() const { return m_strError; }
    const std::string& GetName() const { return m_strName; }
    // The number of the line Next returned last (from 1), or of the one it refused.
    size_t GetLineNumber() const { return m_nLine; }

private:
    // Takes a complete line out of the buffer; false when there is none.
    bool TakeLine(std::string& line);

    int m_nFd;
    bool m_bOwned;
    std::string m_strName;
    size_t m_nLine = 0;
    bool m_bEnded = false;
    std::string m_strBuffer;
    std::string m_strError;
};
