// The guild shop: opened from the guild home, the offer fetched or drawn from the
// guild model, the goods grid, the purchase and the paid refresh with their checks,
// and the shop answers applied by the real handlers.
#include "GuildScreenFixture.h"

#include "uikit/CPropIcon.h"
#include "uikit/ItemDescriptionPopup.h"
#include "uikit/ShopGoodsGrid.h"
#include "data/LocalTime.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "model/CConsortia.h"
#include "model/DayNumber.h"
#include "protocol/GuildMessages.h"
#include "ui/social/CConsortiaStore.h"
#include "ui/social/CConsortiaStoreItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const uint32_t SWORD = 10100;
const uint32_t STONE = 101;
const char* const LIST = "Image_1:Image_10:caisedi:heidi:Image_11:ScrollView_3";
const char* const CONTRIBUTION = "Image_1:Image_10:caisedi:Text_2";
const char* const REFRESH = "Image_1:Image_10:caisedi:Button_1";
const char* const CLOSE = "Image_1:Image_10:Button_2";
const char* const COST = "shuaxindaoju:Image_9:Image_4:Image_1:Text_1_0";
const char* const CONFIRM = "shuaxindaoju:Image_9:Image_4:Button_2";
const char* const CANCEL = "shuaxindaoju:Image_9:Image_4:Button_1";

struct SGood
{
    uint32_t id;
    uint32_t price;
};

class GuildStoreTest : public GuildScreenFixture
{
protected:
    void SetUp() override
    {
        GuildScreenFixture::SetUp();
        AddTexts({ { "Don't_have_enough_Contributions", "no contribution" } });
        m_pStore = CConsortiaStore::Inst();
        ASSERT_NE(m_pStore, nullptr);
        GuildAnswer();
        SentBytes();
        TakeNotices();
    }

    // The guild shop block as the shop answers carry it.
    static CBufFile ShopBlock(const std::vector<SGood>& goods, uint64_t lastRefresh = GetLocalTime(),
        uint16_t refreshes = 0)
    {
        CBufFile block;
        block.Write<uint16_t>(0xffff);
        block.Write(lastRefresh);
        block.Write(refreshes);
        block.Write(static_cast<uint8_t>(goods.size()));
        for (const SGood& g : goods)
            WriteOffer(block, g.id, 1, g.price, 0, 1.0f);
        return block;
    }
    static void RefreshAnswer(const CBufFile& block, uint32_t cost = 0, unsigned char ok = 1)
    {
        Receive<CS2C_RefreshConsortiaShop>(
            CMessageBody(12).Put<uint32_t>(4, cost).Put<unsigned char>(8, ok).Tail(block));
    }
    static void BuyAnswer(const CBufFile& block, uint32_t price)
    {
        Receive<CS2C_ConsortiaBuySingle>(CMessageBody(12).Put<uint32_t>(4, price).Tail(block));
    }
    static std::string RefreshBytes(uint32_t cost)
    {
        CC2S_RefreshConsortiaShop request;
        request.m_nPrice = cost;
        request.m_nFlag = 1;
        return Bytes(request);
    }
    void Open() { ASSERT_TRUE(Click(m_pHome, "Button_1_0")); }
    // Every goods box made, in grid order: each the frame of its cell in the list.
    std::vector<CConsortiaStoreItem*> Rows() const { return FramesIn<CConsortiaStoreItem>(m_pStore, LIST); }
    std::vector<CConsortiaStoreItem*> Shown() const
    {
        std::vector<CConsortiaStoreItem*> shown;
        for (CConsortiaStoreItem* row : Rows())
            if (row->IsVisible())
                shown.push_back(row);
        return shown;
    }
    // The details pop-up, built on the page's base.
    ItemDescriptionPopup* Details() const { return FrameIn<ItemDescriptionPopup>(m_pStore, "Image_1:Image_10:caisedi"); }
    void GiveContribution(uint32_t n)
    {
        Player()->ModifyContribution(n);
        TakeNotices();
    }

    CConsortiaStore* m_pStore = nullptr;
};

TEST_F(GuildStoreTest, TheFirstShowFetchesTheOfferAndTheAnswerFillsThreeColumns)
{
    GiveContribution(75);
    Open();
    EXPECT_TRUE(m_pStore->IsVisible());
    EXPECT_EQ(LabelText(m_pStore, CONTRIBUTION), "75");
    EXPECT_EQ(SentBytes(), RefreshBytes(0));

    RefreshAnswer(ShopBlock(std::vector<SGood>(7, { SWORD, 40 })));
    ASSERT_EQ(Shown().size(), 7u);
    CScrollView* list = Find<CScrollView>(m_pStore, LIST);
    ASSERT_NE(list, nullptr);
    const float width = CConsortiaStore::CELL_WIDTH;
    const float height = std::max(3 * SHOP_CELL_HEIGHT, list->GetContentSize().height);
    EXPECT_EQ(list->GetInnerContainerSize().height, height);
    EXPECT_EQ(Shown()[6]->GetNode()->GetPosition().x, width / 2);
    EXPECT_EQ(Shown()[6]->GetNode()->GetPosition().y, height - (2 * SHOP_CELL_HEIGHT + SHOP_CELL_DROP));
    EXPECT_EQ(Shown()[2]->GetNode()->GetPosition().x, 2 * width + width / 2);
    EXPECT_EQ(LabelText(Shown()[0], "Text_1"), "40");
    EXPECT_FALSE(Find<CWidget>(Shown()[0], "Image_4_0")->IsVisible());
    // The free fetch's answer costs nothing.
    EXPECT_EQ(Player()->GetContribution(), 75u);

    // Later shows draw the offer from the guild model.
    ASSERT_TRUE(Click(m_pStore, CLOSE));
    EXPECT_FALSE(m_pStore->IsVisible());
    Open();
    EXPECT_TRUE(SentTypes().empty());
    EXPECT_EQ(Shown().size(), 7u);
    ExpectLayoutComplete();
}

TEST_F(GuildStoreTest, BoxesAreReusedAndAGoodWithoutTemplateSellsNothing)
{
    Open();
    RefreshAnswer(ShopBlock({ { SWORD, 40 }, { STONE, 50 } }));
    const std::vector<CConsortiaStoreItem*> before = Rows();
    ASSERT_EQ(before.size(), 2u);

    // The second good's template is gone: its box keeps nothing of the stone.
    RefreshAnswer(ShopBlock({ { SWORD, 40 }, { 9, 60 } }));
    EXPECT_EQ(Rows(), before);
    CConsortiaStoreItem* gone = Rows()[1];
    EXPECT_FALSE(gone->IsVisible());
    EXPECT_EQ(gone->GetPropID(), 0);
    EXPECT_EQ(gone->GetPrice(), 0u);
    EXPECT_EQ(LabelText(gone, "Text_1_0"), "");
    EXPECT_EQ(LabelText(gone, "Text_1"), "");

    RefreshAnswer(ShopBlock({ { STONE, 50 }, { STONE, 50 }, { SWORD, 40 } }));
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Rows()[0], before[0]);
    EXPECT_EQ(Shown().size(), 3u);

    RefreshAnswer(ShopBlock({}));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Rows().size(), 3u);
    CScrollView* list = Find<CScrollView>(m_pStore, LIST);
    EXPECT_EQ(list->GetInnerContainerSize().height, list->GetContentSize().height);
}

TEST_F(GuildStoreTest, AListNarrowerThanABoxStillHasOneColumn)
{
    CScrollView* list = Find<CScrollView>(m_pStore, LIST);
    ASSERT_NE(list, nullptr);
    list->SetContentSize({ 100.0f, 600.0f });
    Open();
    RefreshAnswer(ShopBlock({ { SWORD, 40 }, { STONE, 50 } }));
    ASSERT_EQ(Shown().size(), 2u);
    const float own = list->GetContentSize().height;
    EXPECT_EQ(list->GetInnerContainerSize().height, own);
    for (CConsortiaStoreItem* box : Shown())
        EXPECT_EQ(box->GetNode()->GetPosition().x, CConsortiaStore::CELL_WIDTH / 2);
    EXPECT_EQ(Shown()[1]->GetNode()->GetPosition().y, own - (SHOP_CELL_HEIGHT + SHOP_CELL_DROP));
}

TEST_F(GuildStoreTest, BuyingChecksTheContributionThenSendsTheBoxsGood)
{
    GiveContribution(49);
    Open();
    RefreshAnswer(ShopBlock({ { SWORD, 40 }, { STONE, 50 } }));
    CConsortiaStoreItem* stone = Shown()[1];
    SentBytes();
    TakeSounds();
    ASSERT_TRUE(Click(stone, "Button_3"));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/coin.wav" });
    EXPECT_EQ(TakeNotices(), "no contribution\n");
    EXPECT_TRUE(SentTypes().empty());

    // Exactly the price is enough; there is no confirmation.
    GiveContribution(1);
    ASSERT_TRUE(Click(stone, "Button_3"));
    CC2S_ConsortiaBuySingle buy;
    buy.m_nTemplateID = static_cast<uint16_t>(STONE);
    buy.m_nPrice = 50;
    EXPECT_EQ(SentBytes(), Bytes(buy));
    EXPECT_EQ(TakeNotices(), "");

    // The answer lowers the contribution by its own figure and redraws the offer.
    BuyAnswer(ShopBlock({ { SWORD, 40 } }), 50);
    EXPECT_EQ(Player()->GetContribution(), 0u);
    EXPECT_EQ(LabelText(m_pStore, CONTRIBUTION), "0");
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Player()->GetConsortia()->GetShopOffers().size(), 1u);
}

TEST_F(GuildStoreTest, ThePaidRefreshCostsTenMoreEachTimeTodayAndTenOnANewDay)
{
    Open();
    RefreshAnswer(ShopBlock({ { SWORD, 40 } }, GetLocalTime(), 2));
    GiveContribution(29);
    SentBytes();
    ASSERT_TRUE(Click(m_pStore, REFRESH));
    CWidget* popup = m_pStore->GetShopNode();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(LabelText(m_pStore, COST), "30");
    EXPECT_FALSE(Find<CWidget>(m_pStore, "shuaxindaoju:Image_9:Image_4:Image_1:Text_1")->IsVisible());
    ASSERT_TRUE(Click(m_pStore, CONFIRM));
    EXPECT_EQ(TakeNotices(), "no contribution\n");
    EXPECT_TRUE(SentTypes().empty());
    EXPECT_NE(m_pStore->GetShopNode(), nullptr);

    // The cost stays the one shown, whatever the count does before the confirm.
    GiveContribution(1);
    Player()->GetConsortia()->ModifyRefreshTime(5);
    ASSERT_TRUE(Click(m_pStore, CONFIRM));
    EXPECT_EQ(SentBytes(), RefreshBytes(30));

    // A refusal keeps the pop-up and the offer.
    RefreshAnswer(CBufFile(), 0, 0);
    EXPECT_EQ(TakeNotices(), "failed\n");
    EXPECT_NE(m_pStore->GetShopNode(), nullptr);
    EXPECT_EQ(Player()->GetContribution(), 30u);

    RefreshAnswer(ShopBlock({ { STONE, 50 } }, GetLocalTime(), 3), 30);
    EXPECT_EQ(m_pStore->GetShopNode(), nullptr);
    EXPECT_EQ(LabelText(m_pStore, CONTRIBUTION), "0");
    EXPECT_EQ(Shown()[0]->GetPropID(), STONE);

    // One pop-up, shown again with the next cost.
    ASSERT_TRUE(Click(m_pStore, REFRESH));
    EXPECT_EQ(m_pStore->GetShopNode(), popup);
    EXPECT_EQ(LabelText(m_pStore, COST), "40");
    ASSERT_TRUE(Click(m_pStore, CANCEL));
    EXPECT_EQ(m_pStore->GetShopNode(), nullptr);

    // Yesterday's refreshes no longer count, and the model forgets them.
    RefreshAnswer(ShopBlock({ { STONE, 50 } }, GetLocalTime() - MS_PER_DAY, 3));
    ASSERT_TRUE(Click(m_pStore, REFRESH));
    EXPECT_EQ(LabelText(m_pStore, COST), "10");
    EXPECT_EQ(Player()->GetConsortia()->GetShopRefreshTimes(), 0);
    ASSERT_TRUE(Click(m_pStore, "shuaxindaoju:Image_9:Button_3"));
    EXPECT_EQ(m_pStore->GetShopNode(), nullptr);

    // Midnight passes after the shop was read: the count the model still holds is of the
    // day before, and the pop-up sets it back itself.
    Player()->GetConsortia()->ModifyRefreshTime(3);
    ASSERT_TRUE(Click(m_pStore, REFRESH));
    EXPECT_EQ(LabelText(m_pStore, COST), "10");
    EXPECT_EQ(Player()->GetConsortia()->GetShopRefreshTimes(), 0);
    ASSERT_TRUE(Click(m_pStore, CANCEL));
    ExpectLayoutComplete();
}

TEST_F(GuildStoreTest, TheDetailsPopupOpensFromAnIconAndHidesOnATouchOrAShow)
{
    Open();
    RefreshAnswer(ShopBlock({ { STONE, 50 } }));
    CConsortiaStoreItem* stone = Shown()[0];
    ItemDescriptionPopup* details = Details();
    ASSERT_NE(details, nullptr);
    EXPECT_FALSE(details->IsVisible());
    // The icon's quality frame, over its picture, takes the touch.
    CSceneNode* picture = Find(stone, "Button_1:Panel_1")->GetFirstChild();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(picture->GetFirstChild())));
    EXPECT_TRUE(details->IsVisible());
    // Beside the icon: its host, the box, the list's inner space, the list and the
    // list's parent, back into the pop-up's parent, less the page's offset.
    CScrollView* list = Find<CScrollView>(m_pStore, LIST);
    const CSceneNode* box = stone->GetNode();
    const SPoint expected = Find<CWidget>(stone, "Button_1:Panel_1")->GetPosition() + box->GetPosition()
        + box->GetParent()->GetPosition() + list->GetPosition() + list->GetParent()->GetPosition()
        - Find<CWidget>(m_pStore, "Image_1:Image_10:caisedi")->GetPosition() - SPoint { 125.0f, 155.0f };
    EXPECT_EQ(details->GetBox()->GetPosition().x, expected.x);
    EXPECT_EQ(details->GetBox()->GetPosition().y, expected.y);
    ASSERT_TRUE(Click(details->GetNode()));
    EXPECT_FALSE(details->IsVisible());

    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(picture->GetFirstChild())));
    m_pStore->OnShowPage();
    EXPECT_FALSE(details->IsVisible());
}

TEST_F(GuildStoreTest, TheContributionLabelFollowsTheCurrentPlayerOnceShown)
{
    Open();
    GiveContribution(12);
    EXPECT_EQ(LabelText(m_pStore, CONTRIBUTION), "12");

    // A new login: the new player's events start empty until the page is shown.
    SignIn(StartingPlayer());
    GuildAnswer();
    m_pStore->OnShowPage();
    GiveContribution(7);
    EXPECT_EQ(LabelText(m_pStore, CONTRIBUTION), "7");

    // Hiding the frame itself lets the label go.
    m_pStore->SetVisible(false);
    GiveContribution(1);
    EXPECT_EQ(LabelText(m_pStore, CONTRIBUTION), "7");
}

TEST_F(GuildStoreTest, WithoutAGuildTheShowSendsNothing)
{
    Open();
    RefreshAnswer(ShopBlock({ { STONE, 50 } }));
    SignIn(StartingPlayer());
    SentBytes();
    m_pStore->OnShowPage();
    EXPECT_TRUE(SentTypes().empty());
    EXPECT_EQ(Shown().size(), 1u);
    ASSERT_TRUE(Click(m_pStore, REFRESH));
    EXPECT_EQ(m_pStore->GetShopNode(), nullptr);
}

} // namespace
