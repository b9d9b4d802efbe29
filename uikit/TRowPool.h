#pragma once
// The rows of a list, kept for the screen's life. A row is made only when a refresh
// needs more rows than were ever made: a clone of the row layout goes to the end of
// the list at the list's width and the row's frame adopts the clone's first child.
// Rows are never destroyed; a refresh hides those it does not use. Main thread only.
#include "uikit/CUIFrame.h"
#include "engine/CListView.h"
#include "engine/CLogger.h"
#include "engine/CScrollView.h"
#include "engine/TRetained.h"

#include <cstddef>
#include <vector>

class ILoadContext;

// Row is a frame constructed from (ILoadContext*, CWidget*, args...) on the widget it adopts.
template <class Row> class TRowPool
{
public:
    // Row i, made (with those before it) when missing; null when the list or the
    // layout is missing, with a log line.
    // The list is a list view, or a scroll view whose rows its layout stacks. Further
    // arguments go to a new row's constructor after the widget.
    template <class List, class... Args>
    Row* At(size_t i, List* list, const char* layout, ILoadContext* ctx, const Args&... args)
    {
        while (m_vecRows.size() <= i) {
            // Held until the list takes it, so a clone without a row is freed here.
            TRetained<CWidget> clone(list ? CUIFrame::GetRes(layout, ctx) : nullptr);
            CWidget* first = clone ? dynamic_cast<CWidget*>(clone->GetFirstChild()) : nullptr;
            if (!first) {
                CLogger::Inst().Print("list row not made: %s", layout ? layout : "(null)");
                return nullptr;
            }
            clone->SetContentSize({ list->GetContentSize().width, clone->GetContentSize().height });
            Append(list, clone.Get());
            m_vecRows.push_back(new Row(ctx, first, args...));
        }
        return m_vecRows[i];
    }

    // Hides every row from index n on.
    void HideFrom(size_t n)
    {
        for (size_t i = n; i < m_vecRows.size(); ++i)
            m_vecRows[i]->SetVisible(false);
    }

    size_t Size() const { return m_vecRows.size(); }
    Row* operator[](size_t i) const { return i < m_vecRows.size() ? m_vecRows[i] : nullptr; }
    typename std::vector<Row*>::const_iterator begin() const { return m_vecRows.begin(); }
    typename std::vector<Row*>::const_iterator end() const { return m_vecRows.end(); }

private:
    static void Append(CListView* list, CWidget* row) { list->PushBackItem(row); }
    static void Append(CScrollView* list, CWidget* row) { list->AddChild(row); }

    // Each row belongs to its widget, which the list holds.
    std::vector<Row*> m_vecRows;
};
