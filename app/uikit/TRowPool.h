#pragma once
// Pooled list rows: a list keeps the row frames it made and reuses them in order. A
// refresh makes a row only when there are more entries than rows, fills and shows one
// row per entry and hides the rest; rows are never destroyed. Each row is owned by its
// root widget, which the list's container holds, so the pool only points at them.
#include <cstddef>
#include <functional>
#include <vector>

template <class Row> class TRowPool
{
public:
    using Maker = std::function<Row*()>;
    using Filler = std::function<void(size_t, Row&)>;

    // make builds one new row (null when it cannot: the entries left are not shown);
    // fill fills row i from entry i. Returns the number of rows shown.
    size_t Refresh(size_t count, const Maker& make, const Filler& fill)
    {
        size_t shown = 0;
        for (; shown < count; ++shown) {
            if (shown == m_Rows.size()) {
                Row* row = make();
                if (!row)
                    break;
                m_Rows.push_back(row);
            }
            Row& row = *m_Rows[shown];
            fill(shown, row);
            row.SetVisible(true);
        }
        for (size_t i = shown; i < m_Rows.size(); ++i)
            m_Rows[i]->SetVisible(false);
        m_nShown = shown;
        return shown;
    }

    const std::vector<Row*>& Rows() const { return m_Rows; }
    // The rows now shown are the first ShownCount() rows.
    size_t ShownCount() const { return m_nShown; }

private:
    std::vector<Row*> m_Rows;
    size_t m_nShown = 0;
};
