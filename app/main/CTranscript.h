#pragma once

#include "app/EChannel.h"

#include <ostream>
#include <string>
#include <vector>

// What a player would see, as text: a line when the visible screen changes, and every
// notice and battle-log line with its markup stripped. Lines are also kept, so the
// script can wait for one.
class CTranscript
{
public:
    explicit CTranscript(std::ostream& out);

    // The screen on top now: "splash", "login", "character creation", "main screen"
    // ("battle page" while its battle tab is shown), "reconnect dialog", "loading" or ""
    // before the scene exists.
    static std::string CurrentScreen();
    // The visible text of markup.
    static std::string PlainText(const char* markup);

    // After each frame.
    void OnFrame();
    void OnLine(EChannel channel, const char* markup);
    void Print(const std::string& line);

    // Whether a line since `from` contains text; from is a count of lines.
    bool HasLineSince(size_t from, const std::string& text) const;
    size_t GetLineCount() const { return m_vecLines.size(); }

private:
    std::ostream& m_Out;
    std::string m_strScreen;
    std::vector<std::string> m_vecLines;
};
