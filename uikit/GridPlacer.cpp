/*
 * Lays out cells row by row from the top of a scroll view's inner container; the constructor fixes
 * columns and height, from which At derives each position.
 */
#include "uikit/GridPlacer.h"

#include "engine/CScrollView.h"

#include <algorithm>

size_t GridPlacer::Columns(float viewWidth, float cellWidth)
{
    if (cellWidth <= 0.0f)
        return 1;
    // Truncated in single precision, as the cells are placed.
    const float fit = viewWidth / cellWidth;
    return fit >= 1.0f ? static_cast<size_t>(fit) : 1;
}

GridPlacer::GridPlacer(CScrollView& view, const SGridCell& cell, size_t count)
    : GridPlacer(view.GetContentSize(), cell, count)
{
    SizeInner(view);
}

GridPlacer::GridPlacer(const SSize& view, const SGridCell& cell, size_t count)
    : m_Cell(cell)
    , m_fWidth(view.width)
    , m_nColumns(Columns(view.width, cell.width))
{
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows. Columns returns at least 1, so
    // the divisor is not zero.
    const size_t rows = (count + m_nColumns - 1) / m_nColumns;
    m_fHeight = std::max(static_cast<float>(rows) * cell.height, view.height);
}

void GridPlacer::SizeInner(CScrollView& view) const
{
    view.SetInnerContainerSize({ m_fWidth, m_fHeight });
}

SPoint GridPlacer::At(size_t i) const
{
    // With 3 columns, cells of 100 by 80 and a height of 240, cell 4 is in column 1 of row 1: x is
    // 100 + anchorX, y is 160 - anchorY.
    return { static_cast<float>(i % m_nColumns) * m_Cell.width + m_Cell.anchorX,
        m_fHeight - (static_cast<float>(i / m_nColumns) * m_Cell.height + m_Cell.anchorY) };
}
