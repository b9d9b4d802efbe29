#pragma once
// The goods of a shop laid out as a grid of boxes in a scroll view (GridPlacer). Boxes
// are made when first needed, reused by later offers and hidden (never destroyed)
// beyond the last good.
#include "uikit/GridPlacer.h"
#include "engine/CLogger.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"
#include "model/Commodity.h"

#include <algorithm>
#include <cstddef>
#include <vector>

constexpr float SHOP_CELL_HEIGHT = 210.0f;
// From a cell's top to its box's anchor.
constexpr float SHOP_CELL_DROP = 100.0f;

// TBox is a shop goods box built (TBox(widget, kind)) on the new clone TBox::GetRes()
// gives, and filled by fill; what names the shop in the log line when no box can be made.
template <class TBox>
void ShowShopGoods(CScrollView* grid, std::vector<TBox*>& boxes, const std::vector<Commodity>& goods,
    float cellWidth, void (TBox::*fill)(Commodity), const char* what)
{
    if (!grid)
        return;
    for (size_t i = 0; i < goods.size(); ++i) {
        if (i == boxes.size()) {
            CWidget* cell = TBox::GetRes();
            if (!cell) {
                CLogger::Inst().Print("%s: no goods box", what);
                break;
            }
            grid->AddChild(cell);
            boxes.push_back(new TBox(cell, 1));
        }
        (boxes[i]->*fill)(goods[i]);
    }
    const size_t shown = std::min(goods.size(), boxes.size());
    for (size_t i = shown; i < boxes.size(); ++i)
        boxes[i]->SetVisible(false);
    const GridPlacer placer(*grid, { cellWidth, SHOP_CELL_HEIGHT, cellWidth / 2.0f, SHOP_CELL_DROP }, shown);
    for (size_t i = 0; i < shown; ++i)
        boxes[i]->GetNode()->SetPosition(placer.At(i));
}
