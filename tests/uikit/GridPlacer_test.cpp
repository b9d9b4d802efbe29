// The one grid placement every grid of the screens uses: how many columns a view has,
// the inner container it is given and where each cell's anchor lies.
#include "uikit/GridPlacer.h"
#include "engine/CScrollView.h"
#include "engine/TRetained.h"

#include <gtest/gtest.h>

namespace {

TRetained<CScrollView> View(float width, float height)
{
    TRetained<CScrollView> view(new CScrollView());
    view->SetContentSize({ width, height });
    return view;
}

TEST(GridPlacerTest, ColumnsAreTheWholeCellsThatFitAndAtLeastOne)
{
    struct Case
    {
        float View;
        float Cell;
        size_t Columns;
    } cases[] = {
        { 700.0f, 175.0f, 4 }, // exact fit
        { 699.0f, 175.0f, 3 }, // a cell short of the fourth
        { 100.0f, 175.0f, 1 }, // narrower than one cell
        { 0.0f, 175.0f, 1 },   // not measured yet
        { 500.0f, 0.0f, 1 },   // a cell not measured yet
        { -10.0f, 50.0f, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridPlacer::Columns(c.View, c.Cell), c.Columns) << c.View << " / " << c.Cell;
}

TEST(GridPlacerTest, CellsFillRowsFromTheLeftAndRowsGoDownFromTheTop)
{
    TRetained<CScrollView> view = View(400.0f, 300.0f);
    // Three columns of 120, five cells: two rows of 200 are taller than the view.
    const GridPlacer placer(*view, { 120.0f, 200.0f, 60.0f, 100.0f }, 5);
    EXPECT_EQ(view->GetInnerContainerSize().width, 400.0f);
    EXPECT_EQ(view->GetInnerContainerSize().height, 400.0f);
    const SPoint expected[] = { { 60, 300 }, { 180, 300 }, { 300, 300 }, { 60, 100 }, { 180, 100 } };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(placer.At(i).x, expected[i].x) << i;
        EXPECT_EQ(placer.At(i).y, expected[i].y) << i;
    }
}

TEST(GridPlacerTest, AFewCellsKeepTheViewsHeightAndHangFromItsTop)
{
    for (size_t count : { 0u, 1u, 2u }) {
        TRetained<CScrollView> view = View(400.0f, 500.0f);
        const GridPlacer placer(*view, { 200.0f, 130.0f, 100.0f, 50.0f }, count);
        EXPECT_EQ(view->GetInnerContainerSize().height, 500.0f) << count;
        EXPECT_EQ(placer.At(0).y, 450.0f) << count;
        EXPECT_EQ(placer.At(1).x, 300.0f) << count;
    }
}

TEST(GridPlacerTest, AMeasureLeavesTheViewAndItsScrollAlone)
{
    TRetained<CScrollView> view = View(400.0f, 300.0f);
    const GridPlacer sized(*view, { 100.0f, 130.0f, 50.0f, 50.0f }, 12);
    view->JumpToBottom();
    // The same grid measured again, as an in-place redraw does: nothing moves.
    const GridPlacer measured(view->GetContentSize(), { 100.0f, 130.0f, 50.0f, 50.0f }, 12);
    EXPECT_EQ(measured.GetHeight(), sized.GetHeight());
    EXPECT_EQ(measured.At(11).y, sized.At(11).y);
    EXPECT_EQ(view->GetInnerContainer()->GetPosition().y, 0.0f);
    // One row more: the measure has the new height, the view gets it when asked.
    const GridPlacer taller(view->GetContentSize(), { 100.0f, 130.0f, 50.0f, 50.0f }, 13);
    EXPECT_EQ(taller.GetHeight(), 520.0f);
    EXPECT_EQ(view->GetInnerContainerSize().height, 390.0f);
    taller.SizeInner(*view);
    EXPECT_EQ(view->GetInnerContainerSize().height, 520.0f);
    EXPECT_EQ(view->GetInnerContainerSize().width, 400.0f);
}

} // namespace
