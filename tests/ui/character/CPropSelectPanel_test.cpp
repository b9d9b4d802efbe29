// The item picker: which goods it offers and in what order, and where a pick goes.
#include "ui/character/InventoryFixture.h"

#include "ui/character/CPropSelectPanel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class PropSelectPanelTest : public InventoryFixture
{
protected:
    PlayerBlock StartingPlayer() const override
    {
        // The bag order (sapphire, stone, ruby, ruby) differs from the order the tests expect
        // (stone, ruby, ruby, sapphire), so a list that merely copied the bag would fail. The
        // sword checks that equipment stays out.
        return WithBags()
            .Item(PLAYER_INVENTORY_GOODS, 0, Goods(SAPPHIRE, 2))
            .Item(PLAYER_INVENTORY_GOODS, 1, Goods(STONE, 5))
            .Item(PLAYER_INVENTORY_GOODS, 2, Goods(RUBY, 1))
            .Item(PLAYER_INVENTORY_GOODS, 3, Goods(RUBY, 7))
            .Item(PLAYER_INVENTORY_EQUIPMENT, 0, Piece(GREEN_SWORD));
    }
    void SetUp() override
    {
        // The base SetUp comes first because the picker is built on m_Scene.
        InventoryFixture::SetUp();
        m_pPicker = new CPropSelectPanel(nullptr, m_Scene.Get());
    }
    bool Shows() const { return m_pPicker->GetNode()->IsVisible(); }
    // The callback holds a reference to the vector, so the vector has to outlive any pick still to
    // come.
    CPropSelectPanel::PickCallback Record(std::vector<CProp*>& into)
    {
        return [&into](CProp* item) { into.push_back(item); };
    }
    static bool IsGem(CProp* item) { return item->GetType() == PROP_TYPE_GEM; }

    CPropSelectPanel* m_pPicker = nullptr;
};

TEST_F(PropSelectPanelTest, OffersTheGoodsTheFilterAcceptsByTemplate)
{
    ExpectLayoutComplete();
    EXPECT_FALSE(Shows());
    std::vector<CProp*> picks;
    m_pPicker->SelectProp(Record(picks), &PropSelectPanelTest::IsGem);
    EXPECT_TRUE(Shows());
    const std::vector<uint16_t> ids = ShownIDs(m_pPicker);
    EXPECT_EQ(ids, (std::vector<uint16_t> { RUBY, RUBY, SAPPHIRE }));
    // The two ruby stacks lie together, in either order.
    const std::vector<CProp*> shown = Shown(m_pPicker);
    const std::vector<CProp*> rubies { At(PLAYER_INVENTORY_GOODS, 2), At(PLAYER_INVENTORY_GOODS, 3) };
    // IDs alone would not notice the same ruby stack listed twice; comparing the item pointers
    // does.
    EXPECT_TRUE(std::is_permutation(shown.begin(), shown.begin() + 2, rubies.begin()));

    m_pPicker->SelectProp(Record(picks), nullptr);
    EXPECT_EQ(ShownIDs(m_pPicker), (std::vector<uint16_t> { STONE, RUBY, RUBY, SAPPHIRE }))
        << "without a filter: every goods item, no equipment";
    // A filter that refuses everything leaves an empty list, but the panel stays open and reports
    // no pick.
    m_pPicker->SelectProp(Record(picks), [](CProp*) { return false; });
    EXPECT_TRUE(Shown(m_pPicker).empty());
    EXPECT_TRUE(Shows());
    EXPECT_TRUE(picks.empty());
}

TEST_F(PropSelectPanelTest, ATapPicksForTheLatestCallerAndCloses)
{
    std::vector<CProp*> first;
    std::vector<CProp*> second;
    m_pPicker->SelectProp(Record(first), &PropSelectPanelTest::IsGem);
    // Called again while the panel is still open: the new callback replaces the first, so the tap
    // below reaches only the second list.
    m_pPicker->SelectProp(Record(second), &PropSelectPanelTest::IsGem);
    // Drops the sounds made so far, so the last check sees just the tap's.
    TakeSounds();
    CPropIcon* sapphire = IconOf(m_pPicker, At(PLAYER_INVENTORY_GOODS, 0));
    ASSERT_TRUE(Tap(sapphire));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<CProp*> { At(PLAYER_INVENTORY_GOODS, 0) });
    EXPECT_FALSE(Shows());
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
}

TEST_F(PropSelectPanelTest, ClosingPicksNothing)
{
    std::vector<CProp*> picks;
    m_pPicker->SelectProp(Record(picks), &PropSelectPanelTest::IsGem);
    TakeSounds();
    // The close button plays the same sound as a pick, so the empty picks list is what tells the
    // two apart.
    ASSERT_TRUE(Click(m_pPicker, "Image_1:Image_17:Button_15"));
    EXPECT_FALSE(Shows());
    EXPECT_TRUE(picks.empty());
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
}

} // namespace
