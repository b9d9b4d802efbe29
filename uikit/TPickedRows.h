#pragma once
// The rows of a picking list (the guild screens'): pooled rows filled from the entries in their order,
// the first one picked after every fill, and the pick moved when a row is tapped.
#include "uikit/TRowPool.h"
#include "engine/CScrollView.h"

#include <algorithm>
#include <cstddef>
#include <vector>

class ILoadContext;

template <class Row> class TPickedRows
{
public:
    // Clears the pick, fills row i with entry i (fill(row, entry, i)), picks row 0,
    // hides the rows beyond the entries; the inner height is never below the view's.
    template <class Entry, class Fill>
    void Refresh(const std::vector<Entry>& entries, CScrollView* scroll, const char* layout, ILoadContext* ctx,
        Fill fill)
    {
        m_pSelected = nullptr;
        float height = 0.0f;
        size_t shown = 0;
        for (const Entry& entry : entries) {
            Row* row = m_Rows.At(shown, scroll, layout, ctx);
            if (!row)
                break;
            height += row->GetNode()->GetContentSize().height;
            fill(*row, entry, shown);
            if (shown == 0)
                row->FirstSelect();
            else
                row->UnSelect();
            row->SetVisible(true);
            ++shown;
        }
        m_Rows.HideFrom(shown);
        if (scroll) {
            const SSize& view = scroll->GetContentSize();
            scroll->SetInnerContainerSize({ view.width, std::max(view.height, height) });
        }
    }

    // Row picked; false, and the others left as they are, for a row not of this list.
    bool Select(Row* row)
    {
        m_pSelected = row;
        if (std::find(m_Rows.begin(), m_Rows.end(), row) == m_Rows.end())
            return false;
        for (Row* other : m_Rows)
            if (other != row)
                other->UnSelect();
        return true;
    }
    void ClearSelection() { m_pSelected = nullptr; }

    Row* GetSelected() const { return m_pSelected; }
    const TRowPool<Row>& GetRows() const { return m_Rows; }

private:
    TRowPool<Row> m_Rows;
    Row* m_pSelected = nullptr;
};
