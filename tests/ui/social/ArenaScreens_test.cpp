// The ranking board, its rows, the arena with its history and shop, driven through the
// hit test with the server's answers applied by the real handlers.
#include "uikit/CPropIcon.h"
#include "uikit/ItemDescriptionPopup.h"
#include "uikit/ShopGoodsGrid.h"
#include "CommonFile/CBufFile.h"
#include "data/LocalTime.h"
#include "engine/CCheckBox.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "model/COfflinePvPShop.h"
#include "model/DayNumber.h"
#include "protocol/ArenaMessages.h"
#include "protocol/ExchangeMessages.h"
#include "protocol/GenericMessages.h"
#include "protocol/SOfflinePvPRecord.h"
#include "protocol/SceneBattleMessages.h"
#include "protocol/ShopMessages.h"
#include "protocol/SocialMessages.h"
#include "support/MessageBody.h"
#include "support/PlayerBlock.h"
#include "support/RecordBytes.h"
#include "support/RecordingMainScreen.h"
#include "support/ScreenFixture.h"
#include "ui/social/ArenaScreenFixture.h"
#include "ui/social/COfflinePvPHistoryItem.h"
#include "ui/social/COfflinePvPHistoryPanel.h"
#include "ui/social/COfflinePvPPanel.h"
#include "ui/social/COfflinePvShopItem.h"
#include "ui/social/CRankingPanel.h"
#include "ui/social/CRankingPanelItem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const CLICK = "music/AllButton.wav";
// A grey sword and a white one of the item tables.
const uint32_t SWORD = 10100;
const uint32_t WHITE_SWORD = 10101;

class ArenaScreensTest : public ArenaScreenFixture
{
protected:
    // The history's shown lines, in the order they were made (each on its layout's first
    // node, which the view holds through the layout's root).
    static std::vector<COfflinePvPHistoryItem*> Lines(COfflinePvPHistoryPanel* history)
    {
        std::vector<COfflinePvPHistoryItem*> lines;
        const char* const list = "Image_1:Image_33:Image_28:Image_26:Image_25:ScrollView_1";
        if (const CSceneNode* view = Find(history, list))
            for (const CSceneNode* layout : view->GetChildren()) {
                auto* line = FrameOf<COfflinePvPHistoryItem>(layout->GetFirstChild());
                if (line && line->IsVisible())
                    lines.push_back(line);
            }
        return lines;
    }
    // The board's own line, on the layout's node of its own.
    CRankingPanelItem* BoardOwnRow() const { return FrameOf<CRankingPanelItem>(Find(m_pBoard, "Image_2_0")); }
    // The player the worship requests since the last take ask for (0: none, or more than
    // one); every request is taken.
    uint32_t Worshipped()
    {
        const std::vector<CC2S_Chongbai> sent = Sent<CC2S_Chongbai>();
        return sent.size() == 1 ? sent[0].m_nPlayerID : 0;
    }
};

TEST_F(ArenaScreensTest, BoardAsksForItsRankTypeAndListsRowsWithMedals)
{
    m_pBoard->Show();
    CC2S_GetPlayerRankingList list;
    list.m_nCount = 30;
    list.m_nRankType = 0;
    EXPECT_EQ(SentBytes(), Bytes(list));

    // The strip's seven icons ask for their ranking; it is never narrower than the list.
    CScrollView* strip = Find<CScrollView>(m_pBoard, "Image_2_0_0:ScrollView_2");
    ASSERT_EQ(strip->GetInnerContainer()->GetChildrenCount(), 7u);
    EXPECT_GE(strip->GetInnerContainerSize().width,
        Find<CScrollView>(m_pBoard, "Image_2:ScrollView_1")->GetContentSize().width);
    TakeSounds();
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(strip->GetInnerContainer()->GetChildren()[4]->GetFirstChild())));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { CLICK });
    list.m_nRankType = 4;
    EXPECT_EQ(SentBytes(), Bytes(list));

    BoardAnswer(3, { { 11, "Ann", 1 }, { 12, "Bo", 2 }, { 13, "Cy", 3 }, { 14, "Di", 4 } });
    std::vector<CRankingPanelItem*> rows = Shown(m_pBoard->GetRows());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(TagText(rows[0], 0), "Ann");
    EXPECT_EQ(TagText(rows[0], 1), "30");
    EXPECT_EQ(TagText(rows[0], 2), "1234");
    EXPECT_EQ(TagText(rows[0], 3), "1");
    EXPECT_EQ(TagText(rows[0], 4) + TagText(rows[0], 5) + TagText(rows[0], 6) + TagText(rows[0], 7),
        "10001000100100");
    const std::vector<std::string> medals = { "Image_1", "Image_1", "Image_1", "" };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Medal(rows[i]), medals[i]) << i;
    // The own line: place 3 has its medal and loses it at place 4.
    EXPECT_EQ(TagText(BoardOwnRow(), 0), "Hero");
    EXPECT_EQ(Medal(BoardOwnRow()), "Image_1");

    BoardAnswer(4, { { 21, "Eve", 1 }, { 22, "Fay", 0 } });
    rows = Shown(m_pBoard->GetRows());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(m_pBoard->GetRows().Size(), 4u);
    EXPECT_EQ(Medal(rows[1]), "");
    EXPECT_EQ(Medal(BoardOwnRow()), "");
    EXPECT_GE(Find<CScrollView>(m_pBoard, "Image_2:ScrollView_1")->GetInnerContainerSize().height, 660.0f);
}

TEST_F(ArenaScreensTest, WorshipNamesTheAnsweredPlayerAsPlainText)
{
    m_pBoard->Show();
    BoardAnswer(0, { { 11, "#cffff0000Red", 1 }, { 12, "Bo", 2 } });
    std::vector<CRankingPanelItem*> rows = Shown(m_pBoard->GetRows());
    SentBytes();
    // Nobody selected: nothing is sent.
    ASSERT_TRUE(Click(m_pBoard, "Button_3_1_0"));
    EXPECT_TRUE(SentTypes().empty());

    CCheckBox* box = dynamic_cast<CCheckBox*>(Tagged(rows[0], 10));
    ASSERT_TRUE(Click(box));
    EXPECT_FALSE(box->IsEnabled());
    EXPECT_TRUE(box->GetFirstChild()->IsVisible());
    // A ticked box does not take taps.
    EXPECT_FALSE(Click(box));
    ASSERT_TRUE(Click(m_pBoard, "Button_3_1_0"));
    CC2S_Chongbai worship;
    worship.m_nPlayerID = 11;
    EXPECT_EQ(SentBytes(), Bytes(worship));

    // Another row ticked before the answer: the notice still names the one worshipped.
    ASSERT_TRUE(Click(Tagged(rows[1], 10)));
    EXPECT_TRUE(box->IsEnabled());
    EXPECT_FALSE(box->IsSelected());
    Receive<CS2C_Chongbai>(CMessageBody(16).Put<unsigned long long>(8, 11));
    EXPECT_EQ(TakeNotices(), "worshipped ##cffff0000Red\n");
    EXPECT_EQ(Player()->GetChongbaiCount(), 1);

    // A day change starts the counts again with no notice.
    Receive<CS2C_DateChange>(CMessageBody(sizeof(CS2C_DateChange)));
    EXPECT_EQ(TakeNotices(), "");
    EXPECT_EQ(Player()->GetChongbaiCount(), 0);
}

TEST_F(ArenaScreensTest, DetailsAreAskedOnlyForAnotherPlayer)
{
    m_pBoard->Show();
    BoardAnswer(0, { { 11, "Ann", 1 }, { SELF, "Hero", 2 } });
    std::vector<CRankingPanelItem*> rows = Shown(m_pBoard->GetRows());
    SentBytes();
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(Tagged(rows[1], 8)->GetFirstChild())));
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(Tagged(BoardOwnRow(), 8)->GetFirstChild())));
    EXPECT_TRUE(SentTypes().empty());
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(Tagged(rows[0], 8)->GetFirstChild())));
    CC2S_GetPlayerInfoByID details;
    details.m_nPlayerID = 11;
    EXPECT_EQ(SentBytes(), Bytes(details));
}

TEST_F(ArenaScreensTest, ArenaOpensOnItsOpponentsAndChallengesOne)
{
    SignIn(StartingPlayer().Vip(2).PvP(0, 2, 0));
    m_pArena->Show();
    CC2S_OfflinePvPRankingList ranking;
    ranking.m_nCount = 30;
    EXPECT_EQ(SentBytes(), Bytes(ranking));
    EXPECT_EQ(m_pArena->GetCurrentTab(), 0);
    // 5 a day and one more for VIP 2, two used.
    EXPECT_EQ(LabelText(m_pArena, "jinritiaozhancishu:Text_count"), "4");
    EXPECT_TRUE(Find<CWidget>(m_pArena, "Button_3")->IsVisible());
    EXPECT_FALSE(Find<CWidget>(m_pArena, "Button_3_1_1")->IsVisible());

    OpponentsAnswer({ { 31, "Gus", 5 }, { 32, "Hal", 9 } });
    std::vector<CRankingPanelItem*> rows = Shown(m_pArena->GetOpponentRows());
    ASSERT_EQ(rows.size(), 2u);
    // Every refresh keeps the one challenge button.
    OpponentsAnswer({ { 31, "Gus", 5 }, { 32, "Hal", 9 } });
    EXPECT_EQ(Tagged(rows[0], 11)->GetChildrenCount(), 1u);
    SentBytes();
    TakeSounds();
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(Tagged(rows[1], 11)->GetFirstChild())));
    EXPECT_TRUE(TakeSounds().empty());
    CC2S_StartOfflinePvP challenge;
    challenge.m_nPlayerID = 32;
    EXPECT_EQ(SentBytes(), Bytes(challenge));

    // The count is shown, never checked, and goes below zero.
    Receive<CS2C_DateChange>(CMessageBody(sizeof(CS2C_DateChange)));
    SignIn(StartingPlayer().PvP(0, 7, 0));
    m_pArena->RefreshChallengeCount();
    EXPECT_EQ(LabelText(m_pArena, "jinritiaozhancishu:Text_count"), "-2");

    ASSERT_TRUE(Click(m_pArena, "Button_3_1"));
    ASSERT_TRUE(Click(m_pArena, "Button_3_1_0"));
    EXPECT_EQ(SentTypes(), (std::vector<unsigned short> { 48, 46 }));
}

TEST_F(ArenaScreensTest, ATickOnEitherScreenIsTheSelectionOfBoth)
{
    m_pArena->Show();
    OpponentsAnswer({ { 31, "Gus", 5 } });
    ArenaRankingAnswer(2, { { 41, "Ivy", 0 }, { 42, "Jo", 0 } });
    CRankingPanelItem* opponent = Shown(m_pArena->GetOpponentRows())[0];
    std::vector<CRankingPanelItem*> ranks = Shown(m_pArena->GetRankRows());
    // Ranking rows take their place as their value: medals for the first three.
    EXPECT_EQ(TagText(ranks[1], 3), "2");
    EXPECT_EQ(Medal(ranks[1]), "Image_1");

    ASSERT_TRUE(Click(Tagged(opponent, 10)));
    SentBytes();
    // Each screen's worship asks for the ticked opponent.
    ASSERT_TRUE(Click(m_pArena, "Button_3_0"));
    EXPECT_EQ(Worshipped(), 31u);
    m_pBoard->OnChongBai(nullptr);
    EXPECT_EQ(Worshipped(), 31u);
    ASSERT_TRUE(Click(m_pArena, "Image_2_0:CheckBox_1_0"));
    EXPECT_EQ(m_pArena->GetCurrentTab(), 1);
    ASSERT_TRUE(Click(Tagged(ranks[0], 10)));
    EXPECT_FALSE(dynamic_cast<CCheckBox*>(Tagged(opponent, 10))->IsSelected());

    m_pBoard->Show();
    BoardAnswer(0, { { 11, "Ann", 1 } });
    CRankingPanelItem* boardRow = Shown(m_pBoard->GetRows())[0];
    ASSERT_TRUE(Click(Tagged(boardRow, 10)));
    // The arena worships the board's pick; the board names them on the answer.
    SentBytes();
    m_pArena->OnChongbai(nullptr);
    CC2S_Chongbai worship;
    worship.m_nPlayerID = 11;
    EXPECT_EQ(SentBytes(), Bytes(worship));
    // A new arena ranking drops the selection: the worship asks for nobody.
    ArenaRankingAnswer(2, {});
    m_pArena->OnChongbai(nullptr);
    EXPECT_TRUE(SentTypes().empty());
}

TEST_F(ArenaScreensTest, HistoryListsRecordsUpToTheFirstEmptyOne)
{
    CBufFile ext;
    ext.Write<uint16_t>(0xffff);
    ext.Write<int32_t>(1);
    ext.Write<uint8_t>(0);
    ext.Write<uint64_t>(0);
    ext.Write<uint8_t>(0);
    ext.Write<uint8_t>(0);
    ext.Write<uint64_t>(0);
    ext.Write<uint32_t>(0);
    ext.Write<uint32_t>(0);
    const uint32_t ids[4] = { 51, SELF, 0, 53 };
    ext.Write<uint8_t>(4);
    for (int i = 0; i < 4; ++i) {
        SOfflinePvPRecord r {};
        r.m_nPlayerID = ids[i];
        std::memset(r.m_szName, 'N', sizeof r.m_szName); // no terminating NUL
        r.m_nWorkID = 3;
        r.m_nLevel = static_cast<unsigned short>(40 + i);
        r.m_nTime = 86400000ull * 365;
        r.m_nChallenger = i == 0 ? 1 : 0;
        r.m_nWin = 1;
        ext.Write(r);
    }
    ext.Write<uint8_t>(0);
    for (int i = 0; i < 4; ++i)
        ext.Write<uint16_t>(0);
    SignIn(PlayerBlock().Id(SELF).Name("Hero").ExtendedTail(Body(ext)));
    m_pArena->Show();
    ASSERT_TRUE(Click(m_pArena, "Button_3"));
    COfflinePvPHistoryPanel* history = m_pArena->GetHistory();
    ASSERT_TRUE(history->IsVisible());
    const std::vector<COfflinePvPHistoryItem*> lines = Lines(history);
    ASSERT_EQ(lines.size(), 2u);
    COfflinePvPHistoryItem* first = lines[0];
    // Read within its field though the server did not end it.
    EXPECT_EQ(LabelText(first, "Text_30"), std::string(22, 'N'));
    EXPECT_EQ(LabelText(first, "Text_31"), "40");
    SDateTime t;
    LocalTimeToDateTime(86400000ull * 365, t);
    EXPECT_EQ(LabelText(first, "Text_31_0"),
        std::to_string(t.Year) + "/" + std::to_string(t.Month) + "/" + std::to_string(t.Day) + " "
            + std::to_string(t.Hour) + ":" + std::to_string(t.Minute) + ":" + std::to_string(t.Second)
            + " out");
    EXPECT_EQ(LabelText(first, "Text_31_0_0"), "won");
    EXPECT_EQ(LabelText(lines[1], "Text_31_0_0"), "held");

    SentBytes();
    ASSERT_TRUE(Click(lines[1], "Button_4"));
    EXPECT_TRUE(SentTypes().empty());
    ASSERT_TRUE(Click(first, "Button_4"));
    CC2S_GetPlayerInfoByID details;
    details.m_nPlayerID = 51;
    EXPECT_EQ(SentBytes(), Bytes(details));

    // A format of the wrong kind is filled as text, never as a printf format.
    EXPECT_EQ(
        COfflinePvPHistoryItem::FormatTime("%s%n%d", 0), COfflinePvPHistoryItem::FormatTime("%d%d%d", 0));
}

class ArenaShopScreenTest : public ArenaScreensTest
{
protected:
    // The arena shop's block as its answers carry it.
    static CBufFile ShopBlock(
        const std::vector<uint32_t>& templates, uint64_t lastRefresh, uint16_t refreshes)
    {
        CBufFile block;
        block.Write<uint16_t>(0xffff);
        block.Write(lastRefresh);
        block.Write(refreshes);
        block.Write(static_cast<uint8_t>(templates.size()));
        for (uint32_t t : templates) {
            Commodity good;
            good.m_nTemplateID = t;
            good.m_nPrice = 100;
            block.Write(good);
        }
        return block;
    }
    void RefreshAnswer(const CBufFile& block)
    {
        Receive<CS2C_RefreshOfflinePvPShop>(CMessageBody(16).Put<unsigned char>(10, 1).Tail(block));
    }
    std::vector<COfflinePvShopItem*> ShownGoods() const
    {
        std::vector<COfflinePvShopItem*> shown;
        for (COfflinePvShopItem* row : Boxes())
            if (row->IsVisible())
                shown.push_back(row);
        return shown;
    }
    // The shop's goods boxes made so far, shown or not, in the grid's order.
    std::vector<COfflinePvShopItem*> Boxes() const
    {
        std::vector<COfflinePvShopItem*> boxes;
        if (const CSceneNode* grid = Find(m_pArena, "Image_2:ScrollView_2_1"))
            for (const CSceneNode* cell : grid->GetChildren())
                if (auto* box = FrameOf<COfflinePvShopItem>(cell))
                    boxes.push_back(box);
        return boxes;
    }
    ItemDescriptionPopup* Details() const { return FrameIn<ItemDescriptionPopup>(m_pArena, "Image_2"); }
    void OpenShop()
    {
        m_pArena->Show();
        ASSERT_TRUE(Click(m_pArena, "Image_2_0:CheckBox_1_1"));
    }
};

TEST_F(ArenaShopScreenTest, EmptyShopFetchesFreeAndLaysGoodsOutInThreeColumns)
{
    OpenShop();
    CC2S_RefreshOfflinePvPShop fetch;
    fetch.m_nPrice = 0;
    fetch.m_nFlag = 1;
    EXPECT_EQ(SentBytes().substr(6), Bytes(fetch));
    EXPECT_TRUE(Find<CWidget>(m_pArena, "Button_3_1_1")->IsVisible());
    EXPECT_FALSE(Find<CWidget>(m_pArena, "Button_3")->IsVisible());

    RefreshAnswer(ShopBlock(std::vector<uint32_t>(7, SWORD), GetLocalTime(), 0));
    const std::vector<COfflinePvShopItem*> goods = ShownGoods();
    ASSERT_EQ(goods.size(), 7u);
    CScrollView* grid = Find<CScrollView>(m_pArena, "Image_2:ScrollView_2_1");
    const float width = COfflinePvPPanel::SHOP_CELL_WIDTH;
    const float height = std::max(3 * SHOP_CELL_HEIGHT, grid->GetContentSize().height);
    EXPECT_EQ(grid->GetInnerContainerSize().height, height);
    EXPECT_EQ(goods[6]->GetNode()->GetPosition().x, width / 2);
    EXPECT_EQ(goods[6]->GetNode()->GetPosition().y, height - (2 * SHOP_CELL_HEIGHT + SHOP_CELL_DROP));
    EXPECT_EQ(goods[5]->GetNode()->GetPosition().x, 2 * width + width / 2);

    // A good whose template is gone leaves its box empty and hidden.
    RefreshAnswer(ShopBlock({ SWORD, 9 }, GetLocalTime(), 0));
    ASSERT_EQ(ShownGoods().size(), 1u);
    const std::vector<COfflinePvShopItem*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 7u);
    EXPECT_EQ(boxes[1]->GetPropID(), 0);
    EXPECT_EQ(boxes[1]->GetPrice(), 0u);
    EXPECT_EQ(LabelText(boxes[1], "Text_1_0"), "");

    RefreshAnswer(ShopBlock({}, GetLocalTime(), 0));
    EXPECT_TRUE(ShownGoods().empty());
    EXPECT_EQ(grid->GetInnerContainerSize().height, grid->GetContentSize().height);
}

TEST_F(ArenaShopScreenTest, BuyChecksTheBagThenTheReputation)
{
    SignIn(StartingPlayer().Bag(PLAYER_INVENTORY_EQUIPMENT, 0));
    OpenShop();
    RefreshAnswer(ShopBlock({ WHITE_SWORD }, GetLocalTime(), 0));
    COfflinePvShopItem* good = ShownGoods()[0];
    SentBytes();
    TakeSounds();
    ASSERT_TRUE(Click(good, "Button_3"));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/coin.wav" });
    EXPECT_EQ(TakeNotices(), "bag full\n");

    SignIn(StartingPlayer().Bag(PLAYER_INVENTORY_EQUIPMENT, 5));
    Player()->ModifyReputation(99);
    TakeNotices();
    ASSERT_TRUE(Click(good, "Button_3"));
    EXPECT_EQ(TakeNotices(), "no reputation\n");
    EXPECT_TRUE(SentTypes().empty());
    Player()->ModifyReputation(1);
    ASSERT_TRUE(Click(good, "Button_3"));
    CC2S_OfflinePvPShopBuySingle buy;
    buy.m_nTemplateID = static_cast<uint16_t>(WHITE_SWORD);
    buy.m_nPrice = 100;
    EXPECT_EQ(SentBytes(), Bytes(buy));

    // The icon's description pop-up opens beside it and closes at a touch.
    // The icon's quality frame, over its picture, takes the touch.
    CSceneNode* picture = Find(good, "Button_1:Panel_1")->GetFirstChild();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(picture->GetFirstChild())));
    ItemDescriptionPopup* details = Details();
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(details->IsVisible());
    // Beside the icon: its host, the box, the grid's inner space, the grid and the grid's
    // parent, back into the pop-up's parent, less the page's offset.
    CScrollView* grid = Find<CScrollView>(m_pArena, "Image_2:ScrollView_2_1");
    const CSceneNode* box = good->GetNode();
    const SPoint expected = Find<CWidget>(good, "Button_1:Panel_1")->GetPosition() + box->GetPosition()
        + box->GetParent()->GetPosition() + grid->GetPosition() + grid->GetParent()->GetPosition()
        - Find<CWidget>(m_pArena, "Image_2")->GetPosition() - SPoint { 150.0f, 250.0f };
    EXPECT_EQ(details->GetBox()->GetPosition().x, expected.x);
    EXPECT_EQ(details->GetBox()->GetPosition().y, expected.y);
    ASSERT_TRUE(Click(details->GetNode()));
    EXPECT_FALSE(details->IsVisible());
    ExpectLayoutComplete();
}

TEST_F(ArenaShopScreenTest, PaidRefreshCostsMoreEachTimeTodayAndThirtyOnANewDay)
{
    OpenShop();
    RefreshAnswer(ShopBlock({ SWORD }, GetLocalTime(), 2));
    Player()->ModifyReputation(50);
    TakeNotices();
    SentBytes();
    ASSERT_TRUE(Click(m_pArena, "Button_3_1_1"));
    CWidget* popup = m_pArena->GetPVPShopNode();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(LabelText(m_pArena, "shuaxindaoju:Image_9:Image_4:Image_1:Text_1_0"), "50");
    ASSERT_TRUE(Click(m_pArena, "shuaxindaoju:Image_9:Image_4:Button_2"));
    CC2S_RefreshOfflinePvPShop refresh;
    refresh.m_nPrice = 50;
    refresh.m_nFlag = 1;
    EXPECT_EQ(SentBytes(), Bytes(refresh));
    // The answer closes the pop-up.
    RefreshAnswer(ShopBlock({ SWORD }, GetLocalTime(), 3));
    EXPECT_EQ(m_pArena->GetPVPShopNode(), nullptr);

    ASSERT_TRUE(Click(m_pArena, "Button_3_1_1"));
    ASSERT_TRUE(Click(m_pArena, "shuaxindaoju:Image_9:Image_4:Button_2"));
    EXPECT_EQ(TakeNotices(), "no reputation\n");
    EXPECT_NE(m_pArena->GetPVPShopNode(), nullptr);
    ASSERT_TRUE(Click(m_pArena, "shuaxindaoju:Image_9:Button_3"));
    EXPECT_EQ(m_pArena->GetPVPShopNode(), nullptr);

    // Yesterday's refreshes no longer count.
    RefreshAnswer(ShopBlock({ SWORD }, GetLocalTime() - MS_PER_DAY, 3));
    ASSERT_TRUE(Click(m_pArena, "Button_3_1_1"));
    EXPECT_EQ(LabelText(m_pArena, "shuaxindaoju:Image_9:Image_4:Image_1:Text_1_0"), "30");
    EXPECT_EQ(Player()->GetPvPStoreData()->GetRefreshTimes(), 0);
    ASSERT_TRUE(Click(m_pArena, "shuaxindaoju:Image_9:Button_3"));

    // Midnight passes after the shop was read: the count the model still holds is of the
    // day before, and the pop-up sets it back itself.
    Player()->GetPvPStoreData()->ModifyRefreshTime(3);
    ASSERT_TRUE(Click(m_pArena, "Button_3_1_1"));
    EXPECT_EQ(LabelText(m_pArena, "shuaxindaoju:Image_9:Image_4:Image_1:Text_1_0"), "30");
    EXPECT_EQ(Player()->GetPvPStoreData()->GetRefreshTimes(), 0);
    ExpectLayoutComplete();
}

} // namespace
