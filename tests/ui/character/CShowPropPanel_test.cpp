// The item grid: where its icons lie, the cell width every grid shares, the pool of
// icons, and a tap reaching the screen.
#include "ui/character/InventoryFixture.h"

#include <gtest/gtest.h>

namespace {

// A grid of any size on a plain root; it records the icons tapped.
class SizedGrid : public CShowPropPanel
{
public:
    SizedGrid(CSceneNode* parent, float width, float height)
    {
        auto* root = new CWidget();
        root->SetContentSize({ width, height });
        View = new CScrollView();
        View->SetContentSize({ width, height });
        root->AddChild(View);
        parent->AddChild(root);
        CreateFromExistWidget(nullptr, root);
        SetScrollView(View);
    }
    void OnClickProp(CPropIcon* sender) override { Tapped.push_back(sender); }

    std::vector<CPropIcon*> Tapped;
    CScrollView* View = nullptr;
};

class ShowPropPanelTest : public InventoryFixture
{
protected:
    SizedGrid* Grid(float width, float height) { return new SizedGrid(m_Scene.Get(), width, height); }

    // n items of one kind, held by the test.
    std::vector<CProp*> Items(size_t n)
    {
        std::vector<CProp*> items;
        for (size_t i = 0; i < n; ++i) {
            m_Held.emplace_back(Goods(STONE, static_cast<unsigned>(i + 1)));
            items.push_back(m_Held.back());
        }
        return items;
    }
    static SPoint Centre(const SizedGrid* grid, size_t i)
    {
        return grid->GetIcons().at(i)->GetNode()->GetPosition();
    }
    // The icons side by side with the first: the columns, when the items fill a row.
    static unsigned Columns(const SizedGrid* grid)
    {
        unsigned n = 0;
        for (const CPropIcon* icon : grid->GetIcons())
            n += icon->IsVisible() && icon->GetNode()->GetPositionY() == Centre(grid, 0).y ? 1 : 0;
        return n;
    }

    std::vector<CReference<CProp>> m_Held;
};

TEST_F(ShowPropPanelTest, IconsFillRowsFromTheTopOfTheInnerArea)
{
    struct SCase
    {
        const char* name;
        float height; // of the view, 600 wide: 5 columns of 120
        size_t count;
        float inner; // height of the inner area
        size_t icon; // one icon and its centre
        SPoint centre;
    };
    const SCase cases[] = {
        { "a full row", 100, 5, 130, 4, { 540, 80 } },
        { "one more starts a second row", 100, 6, 260, 5, { 60, 80 } },
        { "the first icon of two rows", 100, 6, 260, 0, { 60, 210 } },
        { "a view taller than the rows", 400, 6, 400, 5, { 60, 220 } },
        { "the third row", 100, 11, 390, 10, { 60, 80 } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        SizedGrid* grid = Grid(600, c.height);
        grid->ShowProps(Items(c.count));
        EXPECT_EQ(Columns(grid), 5u);
        EXPECT_EQ(grid->View->GetInnerContainerSize(), (SSize { 600, c.inner }));
        EXPECT_EQ(Centre(grid, c.icon), c.centre);
        EXPECT_EQ(grid->GetIcons().at(c.icon)->GetNode()->GetContentSize(), (SSize { 100, 100 }));
    }
}

TEST_F(ShowPropPanelTest, AnEmptyListHidesEveryIconAndKeepsTheViewsHeight)
{
    SizedGrid* grid = Grid(600, 400);
    grid->ShowProps(Items(3));
    grid->ShowProps({});
    EXPECT_EQ(grid->GetIcons().size(), 3u);
    EXPECT_TRUE(Shown(grid).empty());
    EXPECT_EQ(grid->View->GetInnerContainerSize(), (SSize { 600, 400 }));
}

TEST_F(ShowPropPanelTest, EveryGridKeepsTheCellWidthOfTheFirstOneShown)
{
    SizedGrid* first = Grid(600, 100);
    SizedGrid* narrow = Grid(250, 100);
    SizedGrid* wide = Grid(1000, 100);
    // The width comes from the first grid shown, not the first one built.
    narrow->ShowProps(Items(1));
    // A cell of 50: the icon stands in the middle of it.
    EXPECT_EQ(Centre(narrow, 0).x, 25.0f);
    CShowPropPanel::ResetCellWidth();

    first->ShowProps(Items(1));
    narrow->ShowProps(Items(3));
    wide->ShowProps(Items(9));
    EXPECT_EQ(Centre(first, 0).x, 60.0f);
    EXPECT_EQ(Columns(narrow), 2u);
    EXPECT_EQ(Centre(narrow, 2), (SPoint { 60, 80 }));
    EXPECT_EQ(Columns(wide), 8u);
    EXPECT_EQ(Centre(wide, 8), (SPoint { 60, 80 }));
}

TEST_F(ShowPropPanelTest, AViewNarrowerThanACellStillHasOneColumn)
{
    Grid(600, 100)->ShowProps(Items(1));
    SizedGrid* slim = Grid(100, 100);
    slim->ShowProps(Items(3));
    EXPECT_EQ(Columns(slim), 1u);
    EXPECT_EQ(slim->View->GetInnerContainerSize().height, 390.0f);
    EXPECT_EQ(Centre(slim, 2), (SPoint { 60, 80 }));
}

TEST_F(ShowPropPanelTest, IconsArePooledAndRefilledInPlace)
{
    SizedGrid* grid = Grid(600, 400);
    const std::vector<CProp*> three = Items(3);
    grid->ShowProps(three);
    const std::vector<CPropIcon*> made = grid->GetIcons();

    const std::vector<CProp*> one = Items(1);
    grid->ShowProps(one);
    EXPECT_EQ(grid->GetIcons(), made);
    EXPECT_EQ(Shown(grid), one);
    // Hidden icons keep what they showed last.
    EXPECT_EQ(made[2]->GetProp(), three[2]);

    const std::vector<CProp*> four = Items(4);
    grid->ShowProps(four);
    ASSERT_EQ(grid->GetIcons().size(), 4u);
    EXPECT_TRUE(std::equal(made.begin(), made.end(), grid->GetIcons().begin()));
    EXPECT_EQ(Shown(grid), four);
    EXPECT_EQ(grid->View->GetChildrenCount(), 4u) << "one host widget per icon";
    EXPECT_EQ(CountLabel(grid->GetIcons()[3]), "X4");
}

TEST_F(ShowPropPanelTest, ATapOnAnIconReachesTheScreenWithThatIcon)
{
    SizedGrid* grid = Grid(600, 400);
    const std::vector<CProp*> items = Items(2);
    grid->ShowProps(items);
    ASSERT_TRUE(Tap(grid->GetIcons()[1]));
    ASSERT_EQ(grid->Tapped.size(), 1u);
    EXPECT_EQ(grid->Tapped[0]->GetProp(), items[1]);

    grid->ShowProps({ items[0] });
    EXPECT_FALSE(Tap(grid->GetIcons()[1])) << "a hidden icon takes no tap";
    EXPECT_EQ(grid->Tapped.size(), 1u);
}

} // namespace
