#pragma once
// The one placement of a grid of equal cells in a scroll view: cells fill each row from
// the left, rows go downwards from the top, and the inner container is as wide as the
// view and never lower than it. A view narrower than one cell (or a cell not yet
// measured, of width 0) still has one column.
#include "engine/Geometry.h"

#include <cstddef>

class CScrollView;

struct SGridCell
{
    float width = 0.0f;
    float height = 0.0f;
    // Where what a cell holds is anchored, from the cell's left and top edges.
    float anchorX = 0.0f;
    float anchorY = 0.0f;
};

class GridPlacer
{
public:
    // Sizes the view's inner container for count cells.
    GridPlacer(CScrollView& view, const SGridCell& cell, size_t count);
    // Only measures count cells in a view of that size: a grid that redraws a few cells
    // in place sizes the container (SizeInner) only when its height changed, since a
    // new size scrolls the view back to its top.
    GridPlacer(const SSize& view, const SGridCell& cell, size_t count);

    void SizeInner(CScrollView& view) const;
    // The inner container's height: the rows' or the view's, whichever is greater.
    float GetHeight() const { return m_fHeight; }

    // The anchor of cell i in the inner container.
    SPoint At(size_t i) const;

    // The columns of cells of that width in a view of this width: at least one.
    static size_t Columns(float viewWidth, float cellWidth);

private:
    SGridCell m_Cell;
    float m_fWidth = 0.0f;
    size_t m_nColumns = 1;
    float m_fHeight = 0.0f;
};
