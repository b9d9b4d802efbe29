// The gem panels: the upgrade's checks, the inlay panel's sockets, the gems it offers
// for each, the lock order, the socket dialog, and the requests with their answers.
#include "ui/character/InventoryFixture.h"

#include "protocol/ForgeMessages.h"
#include "protocol/ItemMessages.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/character/CGemComposePanel.h"
#include "ui/character/CPropSelectPanel.h"
#include "ui/character/InlayPanel.h"
#include "ui/character/OpenHolePanel.h"

#include <gtest/gtest.h>

namespace {

const char* const GEM_TEXT = "Image_1:Image_21:Image_16:Image_13:Text_1";
const char* const UPGRADE = "Image_1:Image_21:Image_16:Button_8";
const char* const CIRCLE = "Image_1:Image_20:Image_5:Image_4:mofazhen";
const char* const HOLE_TEXTS = "Image_1:Image_9:Image_4:Image_1_1:Text_1";
const char* const OPEN = "Image_1:Image_9:Image_4:Button_2";

// The address of the equipment bag's slot 0 in a request.
const std::string FIRST_BAG_PIECE("\x00\x00\x01\x00\x00\x00", 6);

std::string Package(const char* header, const std::string& body)
{
    return std::string(header, 4) + body;
}

class GemComposeTest : public InventoryFixture
{
protected:
    void SetUp() override
    {
        InventoryFixture::SetUp();
        AddTexts({ { "general_info_lack", "Not enough of it." }, { "general_info_lack_coin", "No money." } });
        m_pPanel = new CGemComposePanel(nullptr, m_Scene.Get());
    }
    // The panel for a gem of the goods, with that many rubies and that much money.
    void Open(uint16_t shown, unsigned int rubies, uint32_t money)
    {
        PlayerBlock block = WithBags().Money(money);
        if (shown == RUBY) {
            block.Item(PLAYER_INVENTORY_GOODS, 0, Goods(RUBY, rubies));
        } else {
            block.Item(PLAYER_INVENTORY_GOODS, 0, Goods(shown));
            if (rubies != 0)
                block.Item(PLAYER_INVENTORY_GOODS, 1, Goods(RUBY, rubies));
        }
        SignIn(block);
        m_pPanel->ShowProp(At(PLAYER_INVENTORY_GOODS, 0));
        TakeSounds();
    }
    bool Shows() const { return m_pPanel->IsVisible(); }

    CGemComposePanel* m_pPanel = nullptr;
};

TEST_F(GemComposeTest, ShowsTheGemAndUpgradesItWithExactlyWhatItTakes)
{
    ExpectLayoutComplete();
    Open(RUBY, 3, 1000);
    EXPECT_TRUE(Shows());
    EXPECT_EQ(LabelText(m_pPanel, GEM_TEXT), "Ruby:Adds strength.");
    ASSERT_TRUE(Click(m_pPanel, UPGRADE));
    EXPECT_EQ(SentBytes(), Package("\x06\x00\x0c\x00", std::string("\xca\x00\x01\x00", 4)));
    EXPECT_FALSE(Shows());
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });

    // The server's answer makes it in the model: three rubies and the money become one.
    Receive<CS2C_Compose>(CMessageBody(sizeof(CS2C_Compose)).Put<uint16_t>(4, FINE_RUBY).Put<uint16_t>(6, 1));
    EXPECT_EQ(Player()->GetPropCount(PLAYER_INVENTORY_GOODS, RUBY), 0);
    EXPECT_EQ(Player()->GetPropCount(PLAYER_INVENTORY_GOODS, FINE_RUBY), 1);
    EXPECT_EQ(Player()->GetMoney(), 0u);
}

TEST_F(GemComposeTest, WhatIsShortOrCannotBeMadeSendsNothing)
{
    struct SCase
    {
        const char* name;
        uint16_t shown;
        unsigned int rubies;
        uint32_t money;
        const char* notice;
    };
    const SCase cases[] = {
        { "one ruby short", RUBY, 2, 1000, "Not enough of it.\n" },
        { "one coin short", RUBY, 3, 999, "No money.\n" },
        { "short of both: the material is named", RUBY, 2, 999, "Not enough of it.\n" },
        { "the next id is a gem made of nothing", FINE_RUBY, 0, 100000, "" },
        { "no template has the next id", PRISM, 0, 100000, "" },
        { "the next id is no gem", 27, 0, 100000, "" },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.shown, c.rubies, c.money);
        ASSERT_TRUE(Click(m_pPanel, UPGRADE));
        EXPECT_EQ(TakeNotices(), c.notice);
        EXPECT_EQ(SentBytes(), "");
        EXPECT_TRUE(Shows()) << "the dialog stays open";
    }
}

class InlayPanelTest : public InventoryFixture
{
protected:
    PlayerBlock StartingPlayer() const override { return Owner(2); }
    // A piece with its first open sockets open in bag slot 0, gems and drills in the goods.
    static PlayerBlock Owner(unsigned char open, uint32_t money = 100000)
    {
        return WithBags()
            .Money(money)
            .Item(PLAYER_INVENTORY_EQUIPMENT, 0, Piece(GREEN_SWORD, open))
            .Item(PLAYER_INVENTORY_EQUIPMENT, 1, Piece(GREEN_HELM))
            .Item(PLAYER_INVENTORY_GOODS, 0, Goods(RUBY, 2))
            .Item(PLAYER_INVENTORY_GOODS, 1, Goods(FINE_RUBY))
            .Item(PLAYER_INVENTORY_GOODS, 2, Goods(SAPPHIRE))
            .Item(PLAYER_INVENTORY_GOODS, 3, Goods(EMERALD))
            .Item(PLAYER_INVENTORY_GOODS, 4, Goods(STAR_SHARD))
            .Item(PLAYER_INVENTORY_GOODS, 5, Goods(DRILL, 3))
            .Item(PLAYER_INVENTORY_GOODS, 6, Goods(STONE));
    }
    void SetUp() override
    {
        InventoryFixture::SetUp();
        AddTexts({ { "general_info_lack_coin", "No money." } });
        // In the main screen's order: the picker above the panels, the socket dialog above the inlay.
        m_pDetail = new CEquipmentInfoPanel(nullptr, m_Scene.Get());
        m_pInlay = new InlayPanel(nullptr, m_Scene.Get());
        m_pHole = new OpenHolePanel(nullptr, m_Scene.Get());
        m_pPicker = new CPropSelectPanel(nullptr, m_Scene.Get());
        OpenOn(2);
    }
    // Signs in with the piece's sockets open up to open and opens the panel on it.
    void OpenOn(unsigned char open, uint32_t money = 100000)
    {
        SignIn(Owner(open, money));
        m_pInlay->ShowPropEquipment(Sword());
        TakeSounds();
    }
    // The piece the panel shows: the sword in bag slot 0.
    static CPropEquipment* Sword() { return static_cast<CPropEquipment*>(At(PLAYER_INVENTORY_EQUIPMENT, 0)); }

    CWidget* Slot(int socket, int which) const
    {
        CWidget* circle = Find(m_pInlay, CIRCLE);
        CSceneNode* node = circle ? circle->GetChildByTag(socket) : nullptr;
        return node ? dynamic_cast<CWidget*>(node->GetChildAt(which)) : nullptr;
    }
    CWidget* GemSlot(int socket) const { return Slot(socket, 0); }
    CWidget* LockSlot(int socket) const { return Slot(socket, 1); }
    // The icon a slot's host carries.
    static CPropIcon* IconOn(CWidget* slot)
    {
        return slot ? dynamic_cast<CPropIcon*>(slot->GetUserObject()) : nullptr;
    }

    // What the sockets show: 'g' a gem icon, 'o' an open socket without a gem, 'L' the
    // lock that takes taps, 'l' one that does not.
    std::string Sockets() const
    {
        std::string shown;
        for (int s = 0; s < InlayPanel::SOCKETS; ++s) {
            if (GemSlot(s)->IsVisible())
                shown += IconOn(GemSlot(s))->GetID() != 0 ? 'g' : 'o';
            else
                shown += LockSlot(s)->IsEnabled() ? 'L' : 'l';
        }
        return shown;
    }
    // Socketing as the server's answer does it.
    void Inlay(uint16_t gem, uint8_t socket)
    {
        Receive<CS2C_SelectGem>(CMessageBody(sizeof(CS2C_SelectGem))
                                    .Put<uint8_t>(6, 1)
                                    .Put<uint16_t>(10, gem)
                                    .Put<uint8_t>(12, socket));
    }
    // The socket a pick of the picker fills now: the hole of the request the pick of a
    // sapphire sends (the requests before it taken).
    int PickedSocket()
    {
        SentBytes();
        m_pInlay->OnSelected(At(PLAYER_INVENTORY_GOODS, 2));
        const std::vector<CC2S_SelectGem> sent = Sent<CC2S_SelectGem>();
        return sent.size() == 1 ? sent[0].m_nHole : -1;
    }
    // Taps the open socket (its gem's picture, or the empty slot) and returns what the
    // picker offers.
    std::vector<uint16_t> OfferedFor(int socket)
    {
        CPropIcon* gem = IconOn(GemSlot(socket));
        EXPECT_TRUE(gem->GetID() != 0 ? Tap(gem) : Click(GemSlot(socket)));
        EXPECT_TRUE(m_pPicker->IsVisible());
        return ShownIDs(m_pPicker);
    }

    CEquipmentInfoPanel* m_pDetail = nullptr;
    InlayPanel* m_pInlay = nullptr;
    OpenHolePanel* m_pHole = nullptr;
    CPropSelectPanel* m_pPicker = nullptr;
};

TEST_F(InlayPanelTest, SocketsOpenInOrder)
{
    ExpectLayoutComplete();
    struct SCase
    {
        unsigned char open;
        const char* sockets;
    };
    for (const SCase& c :
        { SCase { 0, "Lllll" }, SCase { 2, "ooLll" }, SCase { 4, "ooooL" }, SCase { 5, "ooooo" } }) {
        SCOPED_TRACE(c.sockets);
        OpenOn(c.open);
        EXPECT_TRUE(m_pInlay->IsVisible());
        EXPECT_EQ(Sockets(), c.sockets);
    }
    // The locks of sockets 1 to 3 show the seals; the first and the last show nothing.
    OpenOn(0);
    std::vector<uint16_t> seals;
    for (int s = 0; s < InlayPanel::SOCKETS; ++s)
        seals.push_back(IconOn(LockSlot(s))->GetID());
    EXPECT_EQ(seals, (std::vector<uint16_t> { 0, 26, 27, 28, 0 }));
}

TEST_F(InlayPanelTest, OnlyTheFirstClosedSocketsLockOpensTheSocketDialog)
{
    EXPECT_FALSE(LockSlot(3)->IsEnabled());
    // Its seal's picture takes the touch, but the lock still refuses it.
    ASSERT_TRUE(Tap(IconOn(LockSlot(3))));
    EXPECT_FALSE(m_pHole->IsVisible());
    EXPECT_TRUE(TakeSounds().empty());

    ASSERT_TRUE(Tap(IconOn(LockSlot(2))));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    ASSERT_TRUE(m_pHole->IsVisible());
    EXPECT_EQ(LabelText(m_pHole, (std::string(HOLE_TEXTS) + ":Text_1_0").c_str()), "15000");
    EXPECT_EQ(LabelText(m_pHole, (std::string(HOLE_TEXTS) + ":Text_1_0_0").c_str()), "3");
    EXPECT_EQ(PickedSocket(), 2);

    // Socket 0's lock has no picture: the slot itself takes the tap.
    m_pHole->GetNode()->SetVisible(false);
    OpenOn(0);
    ASSERT_TRUE(Click(LockSlot(0)));
    EXPECT_EQ(LabelText(m_pHole, (std::string(HOLE_TEXTS) + ":Text_1_0").c_str()), "5000");
    EXPECT_EQ(LabelText(m_pHole, (std::string(HOLE_TEXTS) + ":Text_1_0_0").c_str()), "1");
}

TEST_F(InlayPanelTest, OpeningASocketNeedsItsPriceAndTheAnswerRedrawsThePanel)
{
    OpenOn(2, 14999);
    ASSERT_TRUE(Tap(IconOn(LockSlot(2))));
    ASSERT_TRUE(Click(m_pHole, OPEN));
    EXPECT_EQ(TakeNotices(), "No money.\n");
    EXPECT_EQ(SentBytes(), "");
    EXPECT_TRUE(m_pHole->IsVisible());
    ASSERT_TRUE(Click(m_pHole, "Image_1:Image_9:Button_3"));

    SignIn(Owner(2, 15000));
    m_pInlay->ShowPropEquipment(Sword());
    ASSERT_TRUE(Tap(IconOn(LockSlot(2))));
    ASSERT_TRUE(Click(m_pHole, OPEN));
    EXPECT_EQ(SentBytes(), Package("\x0a\x00\x1f\x00", FIRST_BAG_PIECE + std::string("\x02\x00", 2)));
    EXPECT_FALSE(m_pHole->IsVisible());

    // The model takes the money and a drill and opens the socket; the panel follows.
    Receive<CS2C_OpenHole>(CMessageBody(sizeof(CS2C_OpenHole)).Put<uint8_t>(6, 1).Put<uint8_t>(10, 2));
    EXPECT_EQ(Sockets(), "oooLl");
    EXPECT_EQ(Player()->GetMoney(), 0u);
    EXPECT_EQ(Player()->GetPropCount(PLAYER_INVENTORY_GOODS, DRILL), 2);
}

TEST_F(InlayPanelTest, ASocketWithoutATableRowCannotBeConfirmed)
{
    m_pHole->ShowPropEquipment(Sword(), 5);
    EXPECT_EQ(LabelText(m_pHole, (std::string(HOLE_TEXTS) + ":Text_1_0").c_str()), "");
    EXPECT_FALSE(Click(m_pHole, OPEN));
    m_pHole->OnOK(nullptr);
    EXPECT_EQ(SentBytes(), "");
    EXPECT_EQ(TakeNotices(), "");
}

TEST_F(InlayPanelTest, TheGemsOfferedKeepOneOfEachAttributeAndTheLastSocketApart)
{
    OpenOn(5);
    Inlay(RUBY, 0);
    ASSERT_EQ(Sockets(), "goooo");
    // Neither the socketed ruby nor another strength gem, not even for the ruby's own socket.
    EXPECT_EQ(OfferedFor(1), (std::vector<uint16_t> { SAPPHIRE, EMERALD }));
    ASSERT_TRUE(Click(m_pPicker, "Image_1:Image_17:Button_15"));
    EXPECT_EQ(OfferedFor(0), (std::vector<uint16_t> { SAPPHIRE, EMERALD }));
    ASSERT_TRUE(Click(m_pPicker, "Image_1:Image_17:Button_15"));
    EXPECT_EQ(OfferedFor(4), std::vector<uint16_t> { STAR_SHARD });
    ASSERT_TRUE(Click(m_pPicker, "Image_1:Image_17:Button_15"));
    EXPECT_EQ(PickedSocket(), 4);

    // A closed socket is selected but offers nothing.
    OpenOn(2);
    m_pInlay->OnSelectGem(IconOn(GemSlot(3)));
    EXPECT_FALSE(m_pPicker->IsVisible());
    EXPECT_EQ(PickedSocket(), 3);
}

TEST_F(InlayPanelTest, APickedGemIsAskedForAndTheAnswerSocketsIt)
{
    OfferedFor(1);
    TakeSounds();
    ASSERT_TRUE(Tap(IconOf(m_pPicker, At(PLAYER_INVENTORY_GOODS, 2))));
    EXPECT_FALSE(m_pPicker->IsVisible());
    EXPECT_EQ(SentBytes(), Package("\x0c\x00\x1d\x00", FIRST_BAG_PIECE + std::string("\xcb\x00\x01\x00", 4)));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });

    Inlay(SAPPHIRE, 1);
    EXPECT_EQ(Sockets(), "ogLll");
    EXPECT_EQ(IconOn(GemSlot(1))->GetID(), SAPPHIRE);
    EXPECT_EQ(Player()->GetPropCount(PLAYER_INVENTORY_GOODS, SAPPHIRE), 0);
}

TEST_F(InlayPanelTest, TakingOffSendsEvenWithoutGemsAndTheAnswerEmptiesTheSockets)
{
    ASSERT_TRUE(Click(m_pInlay, (std::string(CIRCLE) + ":Button_7").c_str()));
    EXPECT_EQ(SentBytes(), Package("\x08\x00\x1e\x00", FIRST_BAG_PIECE));

    Inlay(RUBY, 0);
    Inlay(SAPPHIRE, 1);
    ASSERT_EQ(Sockets(), "ggLll");
    ASSERT_TRUE(Click(m_pInlay, (std::string(CIRCLE) + ":Button_7").c_str()));
    Receive<CS2C_TakeOffGem>(CMessageBody(sizeof(CS2C_TakeOffGem)).Put<uint8_t>(6, 1));
    EXPECT_EQ(Sockets(), "ooLll");
    EXPECT_EQ(Player()->GetPropCount(PLAYER_INVENTORY_GOODS, RUBY), 2);
}

TEST_F(InlayPanelTest, OnlyChangesOfItsPieceRedrawItUntilItIsClosed)
{
    Inlay(RUBY, 0);
    const CSceneNode* picture = IconOn(GemSlot(0))->GetNode()->GetChildByTag(0);
    ASSERT_NE(picture, nullptr);
    // The helm in bag slot 1 gets its first socket: another piece.
    Receive<CS2C_OpenHole>(CMessageBody(sizeof(CS2C_OpenHole)).Put<uint8_t>(6, 1).Put<uint16_t>(8, 1));
    ASSERT_TRUE(static_cast<CPropEquipment*>(At(PLAYER_INVENTORY_EQUIPMENT, 1))->IsHoleOpen(0));
    EXPECT_EQ(IconOn(GemSlot(0))->GetNode()->GetChildByTag(0), picture);

    ASSERT_TRUE(Click(m_pInlay, "Image_1:Image_20:Button_5"));
    EXPECT_FALSE(m_pInlay->IsVisible());
    Inlay(SAPPHIRE, 1);
    ASSERT_EQ(Sword()->GetGemID(1), SAPPHIRE);
    EXPECT_EQ(IconOn(GemSlot(1))->GetID(), 0) << "closed: the panel no longer follows";
}

} // namespace
