#include "data/CInfoFormatter.h"

#include <locale>

const CInfoFormatter::Next CInfoFormatter::next;

CInfoFormatter::CInfoFormatter()
{
    // Numbers look the same whatever locale the process runs in.
    m_Out.imbue(std::locale::classic());
}

CInfoFormatter::CInfoFormatter(const char* text)
    : CInfoFormatter()
{
    Parse(text, true);
}

void CInfoFormatter::Parse(const char* text, bool reset)
{
    if (text == nullptr || text[0] == '\0')
        return;
    if (reset) {
        m_Out.clear();
    } else {
        for (size_t i = static_cast<size_t>(m_Position + 1); i < m_Pieces.size(); ++i) {
            if (m_Pieces[i] != nullptr)
                m_Out << m_Pieces[i];
        }
    }

    m_Template = text;
    m_Pieces.clear();
    m_Position = -1;

    char* s = m_Template.data();
    const size_t n = m_Template.size();
    size_t start = 0;
    size_t i = 0;
    while (i < n) {
        if (s[i] != '%') {
            ++i;
            continue;
        }
        if (i + 1 < n && s[i + 1] == '%') {
            // The first '%' closes a literal piece; the second one is dropped.
            s[i + 1] = '\0';
            m_Pieces.push_back(s + start);
            i += 2;
            start = i;
            continue;
        }
        s[i] = '\0';
        if (i > start)
            m_Pieces.push_back(s + start);
        m_Pieces.push_back(nullptr);
        i += 2; // the marker character is dropped
        start = i;
    }
    if (start < n)
        m_Pieces.push_back(s + start);
}

void CInfoFormatter::MoveToNext()
{
    // Every place past the end is the same place: extra values go at the end.
    if (static_cast<size_t>(m_Position + 1) <= m_Pieces.size())
        ++m_Position;
    while (static_cast<size_t>(m_Position) < m_Pieces.size() && m_Pieces[m_Position] != nullptr) {
        m_Out << m_Pieces[m_Position];
        ++m_Position;
    }
}

std::string CInfoFormatter::GetBuf()
{
    while (static_cast<size_t>(m_Position + 1) < m_Pieces.size())
        MoveToNext();
    return m_Out.str();
}
