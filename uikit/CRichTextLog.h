#pragma once
// Rich-text lines in a vertical scroll view, oldest first, at most a fixed number;
// beyond that the oldest line's widget and its formatter are reused for the newest, so
// a client left running for days holds no more than that. The battle log and the chat
// channels keep their lines so. Main thread only.
#include "engine/CTextLabel.h"
#include "engine/TRetained.h"

#include <cstddef>
#include <deque>

class CRichTextFormatter;
class CScrollView;

class CRichTextLog
{
public:
    explicit CRichTextLog(size_t maxLines) : m_nMaxLines(maxLines) { }

    // The view's lines are copies of the template, which is kept and taken out of the
    // view; the view gets a vertical layout. Null for either leaves the log showing nothing.
    void Bind(CScrollView* view, CTextLabel* lineTemplate);
    // A new last line; the view jumps to its bottom when it was there before, and
    // otherwise stays on the lines it showed.
    void Add(const char* markup);
    void Clear();

    const std::deque<CRichTextFormatter*>& GetLines() const { return m_Lines; }
    CScrollView* GetView() const { return m_pView; }
    // Lines added since the log was made, cleared ones included.
    size_t GetAddedCount() const { return m_nAdded; }

private:
    size_t m_nMaxLines;
    size_t m_nAdded = 0;
    TRetained<CTextLabel> m_pTemplate;
    CScrollView* m_pView = nullptr;
    // Held by their widgets, which the view holds.
    std::deque<CRichTextFormatter*> m_Lines;
};
