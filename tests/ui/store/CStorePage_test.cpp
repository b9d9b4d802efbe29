// The store page as a player drives it: opened as the main screen opens it, its tabs and
// rows clicked through the hit test, its dialogs filled and confirmed, the server's
// answers applied through the real handlers; requests compared byte for byte.
#include "ui/store/StoreFixture.h"

#include "CommonFile/CBufFile.h"
#include "uikit/ShopGoodsGrid.h"
#include "CommonFile/SRand.h"
#include "data/LocalTime.h"
#include "engine/CCheckBox.h"
#include "engine/CLogger.h"
#include "engine/CScrollView.h"
#include "engine/CSettingsStore.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "model/CPropTemplate.h"
#include "model/CStore.h"
#include "model/PlayerTimesLimit.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/ShopMessages.h"
#include "ui/store/CChongzhiItem.h"
#include "ui/store/CStoreItem.h"
#include "ui/store/RechargePage.h"
#include "ui/store/StoreOffer.h"
#include "uikit/ItemDescriptionPopup.h"
#include "model/StorePrices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const GRID = "Image_3:Image_3_0:Image_6";
constexpr uint16_t STONE = 101; // Strengthen Stone
constexpr uint16_t APPEND_STONE = 102;
constexpr uint16_t GOLD_COINS = 45;
constexpr uint16_t SWORD = 10100; // Copper Sword

Commodity Diamonds(uint32_t id, uint32_t price, float sale = 1.0f)
{
    return Offer(id, price, StorePrices::UNIT_DIAMOND, sale);
}

Commodity Money(uint32_t id, uint32_t price, float sale = 1.0f)
{
    return Offer(id, price, StorePrices::UNIT_MONEY, sale);
}

// The sample items have no gold coins; the exchange rule needs them.
void AddGoldCoins()
{
    if (CPropTemplate::GetTemplateByID(GOLD_COINS))
        return;
    auto* coins = new CPropTemplate();
    coins->SetBase(GOLD_COINS, 0, "Gold Coins", "", "", 0, 999, 1);
    CPropTemplate::AddTemplate(coins);
}

struct SShop
{
    std::vector<Commodity> Goods;
    std::vector<Commodity> Equipment;
    std::vector<Commodity> Materials;
    uint16_t Exchanges = 0;
};

// The store block as the server writes it.
CBufFile ShopBlock(const SShop& shop)
{
    CBufFile out;
    out.Write<uint16_t>(0xFFFF);
    out.Write<uint8_t>(1);
    PlayerTimesLimit limit {};
    limit.m_nCount = shop.Exchanges;
    limit.m_nTime = GetLocalTime();
    out.Write(limit);
    out.Write<uint8_t>(0);
    out.Write<int64_t>(0);
    out.Write<uint16_t>(0);
    for (const std::vector<Commodity>* list : { &shop.Goods, &shop.Equipment, &shop.Materials }) {
        out.Write(static_cast<uint8_t>(list->size()));
        for (const Commodity& offer : *list)
            out.Write(offer);
    }
    return out;
}

// The extended part after the first-time flags: no arena nor arena shop, then the store.
std::string ShopTail(const SShop& shop)
{
    CBufFile out;
    out.Write<uint16_t>(0);
    out.Write<uint16_t>(0);
    return Body(out) + Body(ShopBlock(shop));
}

// Ten goods, the way a refresh stocks the shop.
std::vector<Commodity> TenGoods()
{
    std::vector<Commodity> goods;
    for (uint16_t id = 101; id <= 110; ++id)
        goods.push_back(Diamonds(id, 10));
    return goods;
}

std::vector<Commodity> Materials(size_t n)
{
    std::vector<Commodity> materials;
    for (size_t i = 0; i < n; ++i)
        materials.push_back(Diamonds(static_cast<uint32_t>(101 + i), 1));
    return materials;
}

// The store's answers, accepted, each with the store block after its fixed part.
std::string RefreshAnswer(const SShop& shop)
{
    CS2C_RefreshShop answer {};
    answer.m_nOk = 1;
    return CMessageBody(answer).Tail(ShopBlock(shop));
}

std::string PurchaseAnswer(const SShop& shop)
{
    CS2C_StoreBuySingleproduct answer {};
    answer.m_nOk = 1;
    return CMessageBody(answer).Tail(ShopBlock(shop));
}

std::string MaterialAnswer(const SShop& shop)
{
    CS2C_StoreBuyCailiao answer {};
    answer.m_nOk = 1;
    return CMessageBody(answer).Tail(ShopBlock(shop));
}

std::string WholeTabAnswer(int tab, const SShop& shop)
{
    CS2C_StoreBuyAll answer {};
    answer.m_nOk = 1;
    answer.m_nPage = static_cast<unsigned char>(tab);
    return CMessageBody(answer).Tail(ShopBlock(shop));
}

std::string DiamondChange(int delta)
{
    CS2C_ModifyDiamond change {};
    change.m_nDelta = delta;
    return CMessageBody(change);
}

// Little-endian bytes of a request, field by field.
class CBytes
{
public:
    template <class T> CBytes& Put(T value)
    {
        m_Out.Write(value);
        return *this;
    }
    operator std::string() const { return Body(m_Out); }

private:
    CBufFile m_Out;
};

std::string SingleBytes(uint16_t id, uint32_t diamonds, uint32_t money, uint32_t kind)
{
    return CBytes().Put<uint16_t>(18).Put<uint16_t>(87).Put(id).Put<uint16_t>(0).Put(diamonds).Put(money).Put(
        kind);
}

class StorePageTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        AddTexts({ { "general_info_lack_dimond", "no diamonds" }, { "general_info_lack_coin", "no money" },
            { "not_enough_buy_count", "no exchanges" }, { "The_package_is_full", "bag full" },
            { "store_sale_number", "bad quantity" }, { "Requset_failure", "failed" } });
    }

    // Signs in with that shop and opens the store as the home page does (built at the
    // first opening); the requests and sounds of the opening are taken.
    void Open(PlayerBlock block, const SShop& shop)
    {
        SignIn(block.ExtendedTail(ShopTail(shop)));
        if (!m_pStore)
            m_pStore = new CStorePage(nullptr, m_Scene.Get());
        // A page already shown is shown again, as after a visit elsewhere.
        if (FullScreenPage() == m_pStore)
            m_pStore->SetVisible(false);
        if (FullScreenPage() == m_pStore)
            m_pStore->SetVisible(true);
        else
            m_pStore->ShowFullScreen();
        m_Opening = SentBytes();
        TakeSounds();
    }

    // Tab i, chosen by a tap on its check box.
    void ChooseTab(int i)
    {
        ASSERT_TRUE(Click(Tab(i))) << i;
        TakeSounds();
    }

    // The tab's check box: a child of the tab strip by its index.
    CCheckBox* Tab(int i) const { return dynamic_cast<CCheckBox*>(Tagged(Find(m_pStore, "Image_3"), { i })); }
    CScrollView* View(int tab) const
    {
        static const char* const views[CStorePage::TAB_COUNT] = { "Image_3:Image_3_0:Image_6:ScrollView_1",
            "Image_3:Image_3_0:Image_6:ScrollView_2", "Image_3:Image_3_0:Image_6:ScrollView_3",
            "Image_3:Image_3_0:Image_6:ScrollView_3_0" };
        return Find<CScrollView>(m_pStore, views[tab]);
    }
    // The rows the tab's view holds, in the order they were made.
    template <class TRow> std::vector<TRow*> RowsOf(int tab) const
    {
        std::vector<TRow*> rows;
        for (const CSceneNode* child : View(tab)->GetChildren())
            if (TRow* row = FrameOf<TRow>(child))
                rows.push_back(row);
        return rows;
    }
    std::vector<CStoreItem*> Rows(int tab) const { return RowsOf<CStoreItem>(tab); }
    CStoreItem* Row(int tab, size_t i) const { return Rows(tab).at(i); }
    // The tab whose box is selected, or -1.
    int CurrentTab() const
    {
        for (int i = 0; i < CStorePage::TAB_COUNT; ++i)
            if (Tab(i)->IsSelected())
                return i;
        return -1;
    }
    CWidget* Details() const { return FrameIn<ItemDescriptionPopup>(m_pStore, "Image_3:Image_3_0:Image_6")->GetNode(); }

    bool Buy(int tab, size_t i) { return Click(ScreenFixture::Find(Row(tab, i), "Button_3")); }

    std::string Label(CUIFrame* frame, const char* path) const { return LabelText(frame, path); }

    std::string m_Opening;
};

} // namespace

TEST_F(StorePageTest, OpeningLandsOnTheMaterialsAndAsksAnEmptyShopForOffers)
{
    SShop shop;
    shop.Materials = Materials(13);
    const uint64_t before = GetLocalTime();
    Open(PlayerBlock().Level(12).Money(3456).Diamonds(789), shop);
    const uint64_t after = GetLocalTime();
    ExpectLayoutComplete();
    EXPECT_EQ(FullScreenPage(), m_pStore);
    EXPECT_EQ(Label(m_pStore, "Image_1:Text_8"), "789");
    EXPECT_EQ(Label(m_pStore, "Image_1_0:Text_9"), "3456");
    EXPECT_EQ(Label(m_pStore, "Image_1_1:Text_10_0"), "12");
    // The materials tab, its box selected and untouchable; the recharge box hidden.
    EXPECT_EQ(CurrentTab(), CStorePage::TAB_MATERIALS);
    for (int i = 0; i < CStorePage::TAB_COUNT; ++i) {
        EXPECT_EQ(Tab(i)->IsSelected(), i == CStorePage::TAB_MATERIALS) << i;
        EXPECT_EQ(Tab(i)->IsTouchEnabled(), i != CStorePage::TAB_MATERIALS) << i;
        EXPECT_EQ(View(i)->IsVisible(), i == CStorePage::TAB_MATERIALS) << i;
    }
    EXPECT_FALSE(Tab(CStorePage::TAB_RECHARGE)->IsVisible());
    // Thirteen materials are rebuilt from the table, which lists fourteen.
    EXPECT_EQ(Player()->GetStoreData()->GetMaterialOffers().size(), CStorePage::MATERIAL_OFFERS);
    EXPECT_EQ(Rows(CStorePage::TAB_MATERIALS).size(), CStorePage::MATERIAL_OFFERS);
    EXPECT_FALSE(Find(m_pStore, "Button_17")->IsVisible());
    EXPECT_FALSE(Find(m_pStore, "Button_17_0")->IsVisible());
    // One automatic refresh: cost 0, the byte 1, the clock.
    ASSERT_EQ(m_Opening.size(), 24u);
    EXPECT_EQ(m_Opening.substr(0, 16),
        std::string(CBytes().Put<uint16_t>(22).Put<uint16_t>(55).Put<uint32_t>(0).Put<uint8_t>(1))
            + std::string(7, '\0'));
    uint64_t clock = 0;
    std::memcpy(&clock, m_Opening.data() + 16, 8);
    EXPECT_GE(clock, before);
    EXPECT_LE(clock, after);

    // The answer stocks both grids; no refresh dialog was open to close. The equipment
    // shown leaves the shared generator where it was.
    shop.Goods = TenGoods();
    shop.Equipment = { Diamonds(SWORD, 40) };
    shop.Materials = Materials(14);
    const uint32_t draws = SRand::Inst()->m_State;
    Receive<CS2C_RefreshShop>(RefreshAnswer(shop));
    EXPECT_EQ(SRand::Inst()->m_State, draws);
    EXPECT_EQ(Rows(CStorePage::TAB_ITEMS).size(), 10u);
    EXPECT_EQ(Rows(CStorePage::TAB_EQUIPMENT).size(), 1u);
    EXPECT_EQ(Label(Row(CStorePage::TAB_ITEMS, 0), "Text_1_0"), "Strengthen Stone");
    EXPECT_EQ(m_pStore->GetRefreshNode(), nullptr);
    // A stocked shop is not asked again.
    ChooseTab(CStorePage::TAB_ITEMS);
    EXPECT_TRUE(SentBytes().empty());
    EXPECT_TRUE(View(CStorePage::TAB_ITEMS)->IsVisible());
    EXPECT_TRUE(Find(m_pStore, "Button_17")->IsVisible());
    EXPECT_FALSE(Find(m_pStore, "Button_1_0")->IsVisible());
    // The selected box takes no tap; the next showing is back on the materials.
    EXPECT_FALSE(Click(Tab(CStorePage::TAB_ITEMS)));
    m_pStore->SetVisible(false);
    m_pStore->SetVisible(true);
    EXPECT_EQ(CurrentTab(), CStorePage::TAB_MATERIALS);
    // The header follows the player while shown.
    Receive<CS2C_ModifyDiamond>(DiamondChange(-89));
    EXPECT_EQ(Label(m_pStore, "Image_1:Text_8"), "700");
}

TEST_F(StorePageTest, TheGridPlacesItsRowsByColumnsAndLines)
{
    SShop shop;
    shop.Goods = TenGoods();
    shop.Goods.push_back(Diamonds(111, 10));
    shop.Equipment = { Diamonds(SWORD, 40) };
    shop.Materials = Materials(14);
    Open(PlayerBlock(), shop);
    EXPECT_TRUE(m_Opening.empty());
    ChooseTab(CStorePage::TAB_ITEMS);
    CScrollView* view = View(CStorePage::TAB_ITEMS);
    // Eleven offers in the sample view's three columns: four lines, the eleventh offer in
    // the second column of the fourth.
    ASSERT_EQ(static_cast<int>(view->GetContentSize().width / CStorePage::CELL_WIDTH), 3);
    const float inner = 4 * SHOP_CELL_HEIGHT;
    EXPECT_EQ(view->GetInnerContainerSize().height, inner);
    EXPECT_EQ(Row(CStorePage::TAB_ITEMS, 10)->GetNode()->GetPosition().x,
        CStorePage::CELL_WIDTH + CStorePage::CELL_X);
    EXPECT_EQ(Row(CStorePage::TAB_ITEMS, 10)->GetNode()->GetPosition().y,
        inner - (3 * SHOP_CELL_HEIGHT + SHOP_CELL_DROP));
    // Fewer offers hide the surplus rows and keep the view's own height.
    Receive<CS2C_StoreBuySingleproduct>(PurchaseAnswer(SShop { { Diamonds(101, 10) }, {}, Materials(14) }));
    EXPECT_TRUE(Row(CStorePage::TAB_ITEMS, 0)->GetNode()->IsVisible());
    EXPECT_FALSE(Row(CStorePage::TAB_ITEMS, 1)->GetNode()->IsVisible());
    EXPECT_EQ(view->GetInnerContainerSize().height, view->GetContentSize().height);
}

TEST_F(StorePageTest, ARowShowsItsPriceAndOnlyTheKnownDiscounts)
{
    SShop shop;
    shop.Goods = { Diamonds(STONE, 100, 0.8f), Diamonds(APPEND_STONE, 7, 1.0f), Diamonds(103, 9, 0.5f) };
    shop.Equipment = { Diamonds(SWORD, 40) };
    shop.Materials = Materials(14);
    Open(PlayerBlock(), shop);
    ChooseTab(CStorePage::TAB_ITEMS);
    struct Case
    {
        size_t Row;
        const char* Price;
        float Sale;
        bool Marked;
    } cases[] = { { 0, "100", 0.8f, true }, { 1, "7", 1.0f, false }, { 2, "9", 0.5f, true } };
    for (const Case& c : cases) {
        CStoreItem* row = Row(CStorePage::TAB_ITEMS, c.Row);
        EXPECT_EQ(Label(row, "Text_1"), c.Price) << c.Row;
        EXPECT_EQ(row->GetSale(), c.Sale) << c.Row;
        EXPECT_EQ(Find(row, "Image_4")->IsVisible(), c.Marked) << c.Row;
        EXPECT_FALSE(Find(row, "Image_4_0")->IsVisible());
    }
    // A factor of another value, or a template that does not exist, leaves the row as it was.
    shop.Goods = { Diamonds(STONE, 5, 0.7f), Diamonds(9999, 3), Diamonds(103, 9, 0.5f) };
    Receive<CS2C_StoreBuySingleproduct>(PurchaseAnswer(shop));
    EXPECT_EQ(Label(Row(CStorePage::TAB_ITEMS, 0), "Text_1"), "5");
    EXPECT_EQ(Row(CStorePage::TAB_ITEMS, 0)->GetSale(), 0.8f);
    EXPECT_TRUE(Find(Row(CStorePage::TAB_ITEMS, 0), "Image_4")->IsVisible());
    EXPECT_EQ(Label(Row(CStorePage::TAB_ITEMS, 1), "Text_1_0"), "Append Stone");
    EXPECT_EQ(Label(Row(CStorePage::TAB_ITEMS, 1), "Text_1"), "7");
    // The icon opens the item's details; a tap on them closes them, without a sound.
    ASSERT_TRUE(Click(IconFrame(Find(Row(CStorePage::TAB_ITEMS, 2), "Button_1:Panel_1"))));
    ASSERT_TRUE(Details()->IsVisible());
    EXPECT_TRUE(Click(Details()));
    EXPECT_FALSE(Details()->IsVisible());
    EXPECT_TRUE(TakeSounds().empty());
}

// One item offer: the checks in their order, each with its notice, or the request.
TEST_F(StorePageTest, BuyingOneItemChecksTheExchangeLimitThenThePrice)
{
    struct Case
    {
        const char* Name;
        Commodity Offer;
        uint32_t Money;
        uint32_t Diamonds;
        uint16_t Exchanges;
        const char* Notice;
        std::string Bytes;
    } cases[] = {
        { "80 diamonds buy 100 at 0.8", Diamonds(STONE, 100, 0.8f), 0, 80, 0, "",
            SingleBytes(STONE, 80, 0, 0) },
        { "79 diamonds do not", Diamonds(STONE, 100, 0.8f), 0, 79, 0, "no diamonds\n", "" },
        // Checked on 3 x 0.5 truncated, sent as 30000 x 0.5.
        { "10000 money buy 3 at 0.5", Money(STONE, 3, 0.5f), 10000, 0, 0, "",
            SingleBytes(STONE, 0, 15000, 0) },
        { "9999 money do not", Money(STONE, 3, 0.5f), 9999, 0, 0, "no money\n", "" },
        // VIP 0 exchanges once a day.
        { "the exchange before the limit", Diamonds(GOLD_COINS, 10), 0, 10, 0, "",
            SingleBytes(GOLD_COINS, 10, 0, 0) },
        { "the exchange at the limit", Diamonds(GOLD_COINS, 10), 0, 1000, 1, "no exchanges\n", "" },
        { "the exchange at the limit and poor", Money(GOLD_COINS, 10), 0, 0, 1, "no exchanges\n", "" },
    };
    AddGoldCoins();
    for (const Case& c : cases) {
        SShop shop;
        shop.Goods = { c.Offer };
        shop.Equipment = { Diamonds(SWORD, 40) };
        shop.Materials = Materials(14);
        shop.Exchanges = c.Exchanges;
        Open(PlayerBlock().Money(c.Money).Diamonds(c.Diamonds), shop);
        ChooseTab(CStorePage::TAB_ITEMS);
        ASSERT_TRUE(Buy(CStorePage::TAB_ITEMS, 0)) << c.Name;
        EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/coin.wav" }) << c.Name;
        EXPECT_EQ(TakeNotices(), c.Notice) << c.Name;
        EXPECT_EQ(SentBytes(), c.Bytes) << c.Name;
    }
}

TEST_F(StorePageTest, BuyingEquipmentNeedsRoomBeforeDiamonds)
{
    struct Case
    {
        const char* Name;
        uint16_t Bag;
        uint32_t Diamonds;
        const char* Notice;
        std::string Bytes;
    } cases[] = {
        { "a full bag, rich", 0, 1000, "bag full\n", "" },
        { "room, 39 diamonds", 5, 39, "no diamonds\n", "" },
        { "room, 40 diamonds", 5, 40, "", SingleBytes(SWORD, 40, 0, 1) },
    };
    for (const Case& c : cases) {
        SShop shop;
        shop.Goods = TenGoods();
        shop.Equipment = { Diamonds(SWORD, 40) };
        shop.Materials = Materials(14);
        Open(PlayerBlock().Diamonds(c.Diamonds).Bag(PLAYER_INVENTORY_EQUIPMENT, c.Bag), shop);
        ChooseTab(CStorePage::TAB_EQUIPMENT);
        ASSERT_TRUE(Buy(CStorePage::TAB_EQUIPMENT, 0)) << c.Name;
        EXPECT_EQ(TakeNotices(), c.Notice) << c.Name;
        EXPECT_EQ(SentBytes(), c.Bytes) << c.Name;
    }
}

TEST_F(StorePageTest, TheQuantityDialogTakesOneToAHundredAndPaysInDiamonds)
{
    SShop shop;
    shop.Goods = TenGoods();
    shop.Equipment = { Diamonds(SWORD, 40) };
    shop.Materials = Materials(14);
    shop.Materials[1] = Diamonds(APPEND_STONE, 5, 0.5f);
    Open(PlayerBlock().Diamonds(250), shop);
    ASSERT_TRUE(Buy(CStorePage::TAB_MATERIALS, 1));
    CWidget* dialog = m_pStore->GetSaleNode();
    ASSERT_NE(dialog, nullptr);
    ExpectLayoutComplete();
    CTextField* field = Find<CTextField>(m_pStore, "goumai:Panel_2:Image_1:TextField_1");
    ASSERT_NE(field, nullptr);
    auto quantity = [&] { return field->GetString(); };
    // The player clears the field, then types.
    auto enter = [&](const char* text) {
        field->SetString("");
        return Type(m_pStore, "goumai:Panel_2:Image_1:TextField_1", text);
    };
    // Texts that are not a quantity, each refused by the buy button with the notice.
    for (const char* text : { "0", "05", "3a", "", "101", "99999999999" }) {
        ASSERT_TRUE(enter(text));
        ASSERT_TRUE(Click(m_pStore, "goumai:Panel_2:Button_2_0")) << text;
        EXPECT_EQ(TakeNotices(), "bad quantity\n") << text;
    }
    EXPECT_TRUE(SentBytes().empty());
    // Plus stops at 100 and minus at 1, without a notice.
    ASSERT_TRUE(enter("99"));
    ASSERT_TRUE(Click(m_pStore, "goumai:Panel_2:Button_1"));
    EXPECT_EQ(quantity(), "100");
    ASSERT_TRUE(Click(m_pStore, "goumai:Panel_2:Button_1"));
    EXPECT_EQ(quantity(), "100");
    ASSERT_TRUE(enter("2"));
    ASSERT_TRUE(Click(m_pStore, "goumai:Panel_2:Button_1_0"));
    ASSERT_TRUE(Click(m_pStore, "goumai:Panel_2:Button_1_0"));
    EXPECT_EQ(quantity(), "1");
    EXPECT_TRUE(TakeNotices().empty());
    // 100 at 5 with 0.5: 250 diamonds.
    ASSERT_TRUE(enter("100"));
    TakeSounds();
    ASSERT_TRUE(Click(m_pStore, "goumai:Panel_2:Button_2_0"));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    EXPECT_TRUE(TakeNotices().empty());
    EXPECT_EQ(SentBytes(),
        std::string(CBytes()
                        .Put<uint16_t>(14)
                        .Put<uint16_t>(88)
                        .Put(APPEND_STONE)
                        .Put<uint16_t>(0)
                        .Put<uint32_t>(250)
                        .Put<uint16_t>(100)
                        .Put<uint16_t>(0)));
    // The dialog stays open until the answer, which a failure does not close.
    EXPECT_TRUE(dialog->IsVisible());
    Receive<CS2C_StoreBuyCailiao>(CMessageBody(CS2C_StoreBuyCailiao {}));
    EXPECT_EQ(TakeNotices(), "failed\n");
    EXPECT_TRUE(dialog->IsVisible());
    Receive<CS2C_StoreBuyCailiao>(MaterialAnswer(shop));
    EXPECT_FALSE(dialog->IsVisible());
    // One diamond short.
    Receive<CS2C_ModifyDiamond>(DiamondChange(-1));
    ASSERT_TRUE(Buy(CStorePage::TAB_MATERIALS, 1));
    field = Find<CTextField>(m_pStore, "goumai:Panel_2:Image_1:TextField_1");
    ASSERT_TRUE(enter("100"));
    ASSERT_TRUE(Click(m_pStore, "goumai:Panel_2:Button_2_0"));
    EXPECT_EQ(TakeNotices(), "no diamonds\n");
    EXPECT_TRUE(SentBytes().empty());
    // Its close button hides it.
    ASSERT_TRUE(Click(m_pStore, "goumai:Panel_2:Button_2"));
    EXPECT_FALSE(m_pStore->GetSaleNode()->IsVisible());
}

TEST_F(StorePageTest, BuyingATabSumsItsOffersAndLeavesTheSpentExchangeOut)
{
    struct Case
    {
        const char* Name;
        int Tab;
        uint16_t Bag;
        uint32_t Money;
        uint32_t Diamonds;
        uint16_t Exchanges;
        const char* Notice;
        uint32_t SentMoney;
        uint32_t SentDiamonds;
    } cases[] = {
        // 3 x 0.5 truncated is 1: 10000 money; 100 x 0.8 + 10 = 90 diamonds.
        { "items, enough", 0, 0, 10000, 90, 0, "", 10000, 90 },
        { "items, no money first", 0, 0, 9999, 0, 0, "no money\n", 0, 0 },
        { "items, 89 diamonds", 0, 0, 10000, 89, 0, "no diamonds\n", 0, 0 },
        { "items, the exchange spent today", 0, 0, 10000, 80, 1, "", 10000, 80 },
        { "equipment, one slot for two", 1, 1, 0, 1000, 0, "bag full\n", 0, 0 },
        { "equipment, 69 diamonds", 1, 2, 0, 69, 0, "no diamonds\n", 0, 0 },
        { "equipment, 70 diamonds", 1, 2, 0, 70, 0, "", 0, 70 },
    };
    AddGoldCoins();
    for (const Case& c : cases) {
        SShop shop;
        shop.Goods = { Money(STONE, 3, 0.5f), Diamonds(APPEND_STONE, 100, 0.8f), Diamonds(GOLD_COINS, 10) };
        shop.Equipment = { Diamonds(SWORD, 40), Diamonds(SWORD, 30) };
        shop.Materials = Materials(14);
        shop.Exchanges = c.Exchanges;
        Open(PlayerBlock().Money(c.Money).Diamonds(c.Diamonds).Bag(PLAYER_INVENTORY_EQUIPMENT, c.Bag), shop);
        ChooseTab(c.Tab);
        ASSERT_TRUE(Click(m_pStore, "Button_17")) << c.Name;
        ASSERT_TRUE(Click(m_pStore, "goumaiquanbu:Image_11:Image_6:Button_2")) << c.Name;
        EXPECT_EQ(TakeNotices(), c.Notice) << c.Name;
        const std::string sent = SentBytes();
        if (*c.Notice) {
            EXPECT_TRUE(sent.empty()) << c.Name;
        } else {
            EXPECT_EQ(sent,
                std::string(CBytes()
                                .Put<uint16_t>(14)
                                .Put<uint16_t>(86)
                                .Put(c.SentMoney)
                                .Put(c.SentDiamonds)
                                .Put<uint8_t>(static_cast<uint8_t>(c.Tab))
                                .Put<uint8_t>(0)
                                .Put<uint16_t>(0)))
                << c.Name;
            // The answer closes the dialog and redraws the tab it names.
            Receive<CS2C_StoreBuyAll>(WholeTabAnswer(c.Tab, SShop { {}, {}, Materials(14) }));
            EXPECT_FALSE(Find(m_pStore, "goumaiquanbu")->IsVisible()) << c.Name;
            EXPECT_FALSE(Row(c.Tab, 0)->GetNode()->IsVisible()) << c.Name;
        }
    }
}

TEST_F(StorePageTest, ThePaidRefreshCostsFiftyDiamondsAndClosesOnTheAnswer)
{
    SShop shop;
    shop.Goods = TenGoods();
    shop.Equipment = { Diamonds(SWORD, 40) };
    shop.Materials = Materials(14);
    Open(PlayerBlock().Diamonds(49), shop);
    ChooseTab(CStorePage::TAB_ITEMS);
    ASSERT_TRUE(Click(m_pStore, "Button_17_0"));
    CWidget* dialog = m_pStore->GetRefreshNode();
    ASSERT_NE(dialog, nullptr);
    ExpectLayoutComplete();
    ASSERT_TRUE(Click(m_pStore, "shuaxin:Image_9:Image_4:Button_2"));
    EXPECT_EQ(TakeNotices(), "no diamonds\n");
    EXPECT_TRUE(SentBytes().empty());
    Receive<CS2C_ModifyDiamond>(DiamondChange(1));
    ASSERT_TRUE(Click(m_pStore, "shuaxin:Image_9:Image_4:Button_2"));
    const std::string sent = SentBytes();
    ASSERT_EQ(sent.size(), 24u);
    EXPECT_EQ(sent.substr(0, 16),
        std::string(CBytes().Put<uint16_t>(22).Put<uint16_t>(55).Put<uint32_t>(50).Put<uint8_t>(1))
            + std::string(7, '\0'));
    EXPECT_TRUE(dialog->IsVisible());
    shop.Goods = { Diamonds(STONE, 3) };
    Receive<CS2C_RefreshShop>(RefreshAnswer(shop));
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(Label(Row(CStorePage::TAB_ITEMS, 0), "Text_1"), "3");
    EXPECT_FALSE(Row(CStorePage::TAB_ITEMS, 1)->GetNode()->IsVisible());
}

// The recharge tab is out of a player's reach (its box is hidden on every showing), so
// it is chosen here as its listener would be.
TEST_F(StorePageTest, TheRechargeTierSendsItsPayloadWithTheBonusStep)
{
    SShop shop;
    shop.Goods = TenGoods();
    shop.Equipment = { Diamonds(SWORD, 40) };
    shop.Materials = Materials(14);
    Open(PlayerBlock(), shop);
    CCheckBox* box = Tab(CStorePage::TAB_RECHARGE);
    m_pStore->OnSwitchPage(box, ECheckBoxEvent::Selected);
    ASSERT_TRUE(View(CStorePage::TAB_RECHARGE)->IsVisible());
    const std::vector<CChongzhiItem*> rows = RowsOf<CChongzhiItem>(CStorePage::TAB_RECHARGE);
    ASSERT_EQ(rows.size(), CStorePage::RECHARGE_TIERS);
    // The cards show their text and no marker; only tier 2 keeps its button; before the
    // first recharge tier 2 marks the triple bonus.
    EXPECT_EQ(Label(rows[0], "Text_1"), "Monthly card");
    EXPECT_FALSE(Find(rows[0], "Image_4_0")->IsVisible());
    EXPECT_EQ(Label(rows[2], "Text_1"), "60");
    EXPECT_EQ(Label(rows[2], "Text_1_0"), "6");
    EXPECT_TRUE(Find(rows[2], "Image_4_0")->IsVisible());
    EXPECT_FALSE(Find(rows[2], "Image_4_1")->IsVisible());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(Find(rows[i], "Button_3")->IsVisible(), i == 2) << i;

    auto recharge = [&](uint32_t diamonds, uint8_t step, const std::string& tag) {
        TakeSounds();
        ASSERT_TRUE(Click(ScreenFixture::Find(rows[2], "Button_3")));
        EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/coin.wav" });
        CWidget* dialog = m_pStore->GetChongzhiPage();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Label(m_pStore, "chongzhi:Image_6:Text_1_0"), "RMB 6");
        const uint64_t before = GetLocalTime();
        ASSERT_TRUE(Click(m_pStore, "chongzhi:Image_6:Button_1_0"));
        const uint64_t after = GetLocalTime();
        const std::string sent = SentBytes();
        ASSERT_GT(sent.size(), 12u + 19u);
        const std::string time = sent.substr(31, sent.size() - 32);
        EXPECT_GE(std::stoull(time), before);
        EXPECT_LE(std::stoull(time), after);
        const std::string payload = tag + '\0'
            + std::string(CBytes()
                              .Put<uint16_t>(2)
                              .Put<int32_t>(6)
                              .Put(static_cast<int32_t>(diamonds))
                              .Put(step)
                              .Put<uint8_t>(1))
            + time + '\0';
        EXPECT_EQ(sent,
            std::string(CBytes()
                            .Put(static_cast<uint16_t>(10 + payload.size()))
                            .Put<uint16_t>(93)
                            .Put<uint16_t>(2)
                            .Put<uint16_t>(0)
                            .Put<uint32_t>(6))
                + payload);
        EXPECT_TRUE(dialog->IsVisible());
    };
    recharge(180, 2, "qv0001");
    // A failed answer leaves the dialog; a credited one closes it and ends the triple bonus.
    Receive<CS2C_PlayerRecharge>(CMessageBody(CS2C_PlayerRecharge {}));
    EXPECT_EQ(TakeNotices(), "failed\n");
    EXPECT_TRUE(m_pStore->GetChongzhiPage()->IsVisible());
    CS2C_PlayerRecharge credited {};
    credited.m_nResult = 1;
    credited.m_nAmount = 6;
    credited.m_nVIPScore = 180;
    credited.m_nBonusStep = 2;
    Receive<CS2C_PlayerRecharge>(CMessageBody(credited));
    EXPECT_FALSE(m_pStore->GetChongzhiPage()->IsVisible());
    EXPECT_FALSE(Find(rows[2], "Image_4_0")->IsVisible());
    EXPECT_FALSE(Find(rows[2], "Image_4_1")->IsVisible());
    recharge(60, 0, "qv0001");
    // The six characters are a setting; the record around them stays as it is.
    CSettingsStore::Inst().SetString("RechargeTag", "Ab-9:z");
    recharge(60, 0, "Ab-9:z");
    // Its close button hides it.
    ASSERT_TRUE(Click(m_pStore, "chongzhi:Image_6:Button_1"));
    EXPECT_FALSE(m_pStore->GetChongzhiPage()->IsVisible());

    // A tag stored since the start that is not six characters sends nothing, with a log line.
    CSettingsStore::Inst().SetString("RechargeTag", "qv001");
    CLogger::Inst().Clear();
    ASSERT_TRUE(Click(ScreenFixture::Find(rows[2], "Button_3")));
    ASSERT_TRUE(Click(m_pStore, "chongzhi:Image_6:Button_1_0"));
    EXPECT_EQ(SentBytes(), "");
    ASSERT_EQ(CLogger::Inst().Lines().size(), 1u);
    EXPECT_NE(CLogger::Inst().Lines()[0].find("RechargeTag holds 5 bytes"), std::string::npos);
}

TEST_F(StorePageTest, TheRechargePageIsBuiltHiddenWithSixTiers)
{
    auto* page = new RechargePage(nullptr, m_Scene.Get());
    ExpectLayoutComplete();
    EXPECT_FALSE(page->IsVisible());
    EXPECT_EQ(page->GetTiers().size(), CStorePage::RECHARGE_TIERS);
}
