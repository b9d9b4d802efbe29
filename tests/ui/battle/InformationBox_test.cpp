#include "ui/battle/ChatFixture.h"

#include "engine/CCheckBox.h"
#include "engine/CScrollView.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "protocol/SocialMessages.h"
#include "ui/battle/ChatObject.h"

#include <gtest/gtest.h>

namespace {

const char* const TABS = "Image_1:Image_16:Image_4:Image_2";

class InformationBoxTest : public ChatTest
{
protected:
    std::vector<uint32_t> Ids(const std::vector<SPlayerInfoData>& list) const
    {
        std::vector<uint32_t> ids;
        for (const SPlayerInfoData& entry : list)
            ids.push_back(entry.m_nPlayerID);
        return ids;
    }

    // The names the visible rows show, in order.
    static std::vector<std::string> Names(const std::vector<ChatObject*>& rows)
    {
        std::vector<std::string> names;
        for (const ChatObject* row : rows)
            if (row->IsVisible())
                names.push_back(static_cast<CTextLabel*>(row->GetNode()->GetChildByTag(1))->GetString());
        return names;
    }
};

TEST_F(InformationBoxTest, ShowAsksForTheFriendsOnBehalfOfTheChooser)
{
    ExpectLayoutComplete();
    EXPECT_FALSE(m_pBox->IsVisible());
    auto* persons = Find<CCheckBox>(m_pBox, (std::string(TABS) + ":CheckBox_1").c_str());
    ASSERT_NE(persons, nullptr);
    EXPECT_TRUE(persons->IsSelected());
    EXPECT_FALSE(persons->IsTouchEnabled());

    // The chat bar's private button opens it.
    ASSERT_TRUE(Click(m_pPage, "Panel_1:Image_7:Button_5"));
    ASSERT_TRUE(Click(m_pPage, "Panel_1:Image_3:Button_12"));
    EXPECT_TRUE(m_pBox->IsVisible());
    EXPECT_EQ(SentBytes(), std::string("\x0e\x00\x3d\x00\x01\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x00", 16));
    EXPECT_EQ(TakeSounds().size(), 2u);

    // The answer fills the persons tab; a refusal leaves it as it was.
    ReceiveFriends({ Entry(40, "Fay"), Entry(41, "Gus") });
    EXPECT_EQ(Names(m_pBox->GetPersonRows()), (std::vector<std::string> { "Fay", "Gus" }));
    Receive<CS2C_GetRelationPlayers>(CMessageBody(12).Put<unsigned char>(4, 1).Put<unsigned int>(8, 2));
    EXPECT_EQ(TakeNotices(), "Failed\n");
    EXPECT_EQ(Names(m_pBox->GetPersonRows()), (std::vector<std::string> { "Fay", "Gus" }));
}

TEST_F(InformationBoxTest, SenderListsHoldEachOtherPlayerOnceAndAtMostThirtyOne)
{
    for (uint32_t id = 100; id < 132; ++id)
        ReceiveChat(id, 1, "P" + std::to_string(id), "hi");
    // The thirty-second removed the oldest: the persons tab shows P101 to P131.
    std::vector<std::string> partners;
    for (uint32_t id = 101; id < 132; ++id)
        partners.push_back("P" + std::to_string(id));
    EXPECT_EQ(Names(m_pBox->GetPersonRows()), partners);
    // Again from a held partner: no change of order.
    ReceiveChat(101, 1, "P101", "again");
    EXPECT_EQ(Names(m_pBox->GetPersonRows()), partners);

    // The world list: the player's own line never enters it; only id, profession, name
    // and level are kept.
    ReceiveChat(ANN, 3, "Ann", "me");
    ReceiveChat(7, 3, "Hal", "x", 4, 33);
    ReceiveChat(7, 3, "Hal", "y", 4, 33);
    EXPECT_EQ(Ids(m_pBox->GetWorldItems()), (std::vector<uint32_t> { 7 }));
    EXPECT_EQ(m_pBox->GetWorldItems()[0].m_nWorkID, 4);
    EXPECT_EQ(m_pBox->GetWorldItems()[0].m_nLevel, 33);
    EXPECT_EQ(m_pBox->GetWorldItems()[0].m_strName, "Hal");
    EXPECT_EQ(Names(m_pBox->GetWorldRows()), (std::vector<std::string> { "Hal" }));
    EXPECT_EQ(static_cast<CTextLabel*>(m_pBox->GetWorldRows()[0]->GetNode()->GetChildByTag(2))->GetString(), "33");

    // A friend's private line adds nothing to the partners: the friend shows once, after them.
    ReceiveFriends({ Entry(40, "Fay") });
    ReceiveChat(40, 1, "Fay", "hey");
    partners.push_back("Fay");
    EXPECT_EQ(Names(m_pBox->GetPersonRows()), partners);
}

TEST_F(InformationBoxTest, RowsFillAGridOfCellsAsHighAsTheRowsOrTheView)
{
    CScrollView* view = m_pBox->GetPersonView();
    ASSERT_EQ(view->GetContentSize().width, 530.0f);
    const float viewHeight = view->GetContentSize().height;
    struct Case
    {
        size_t entries;
        float height;
    };
    const Case cases[] = { { 12, std::max(390.0f, viewHeight) }, { 40, 1040.0f }, { 0, viewHeight },
        { 6, std::max(260.0f, viewHeight) } };
    for (const Case& c : cases) {
        std::vector<SPlayerInfoData> friends;
        for (size_t i = 0; i < c.entries; ++i)
            friends.push_back(Entry(static_cast<uint32_t>(200 + i), "F", static_cast<unsigned short>(1 + i % 6)));
        m_pBox->RefreshPerson(friends, 0);
        EXPECT_EQ(view->GetInnerContainerSize().height, c.height) << c.entries;
        EXPECT_EQ(view->GetInnerContainerSize().width, 530.0f);
        EXPECT_EQ(Names(m_pBox->GetPersonRows()).size(), c.entries);
        if (c.entries >= 8) {
            // Five columns: entry 7 sits in the third cell of the second grid row.
            const SPoint p = m_pBox->GetPersonRows()[7]->GetNode()->GetPosition();
            EXPECT_EQ(p.x, 265.0f);
            EXPECT_EQ(p.y, c.height - 180.0f);
        }
    }
    // Rows once made are kept and reused.
    EXPECT_EQ(m_pBox->GetPersonRows().size(), 40u);
}

TEST_F(InformationBoxTest, ASenderOfAnUnknownProfessionIsLeftOut)
{
    ReceiveChat(300, 3, "Odd", "x", 99);
    ReceiveChat(301, 3, "Ivy", "y", 1);
    EXPECT_EQ(Ids(m_pBox->GetWorldItems()), (std::vector<uint32_t> { 300, 301 }));
    EXPECT_EQ(Names(m_pBox->GetWorldRows()), (std::vector<std::string> { "Ivy" }));
    EXPECT_EQ(m_pBox->GetWorldRows()[0]->GetNode()->GetPosition().x, InformationBox::ROW_X);
    // Its line still shows in the chat.
    EXPECT_EQ(Log(2).GetLines().size(), 2u);
}

TEST_F(InformationBoxTest, APrivateSenderIsMarkedOnTheRowMadeForItUntilTapped)
{
    ReceiveChat(258, 1, "Bob", "psst");
    ASSERT_EQ(m_pBox->GetPersonRows().size(), 1u);
    CWidget* row = m_pBox->GetPersonRows()[0]->GetNode();
    CSceneNode* fx = row->GetChildByTag(ChatObject::FX_TAG);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(row->GetChildAt(3), fx);
    EXPECT_EQ(fx->GetPosition().x, 75.0f);
    EXPECT_EQ(fx->GetPosition().y, 25.0f);
    // A second sender reuses nothing: its own new row is marked; the first keeps its mark.
    ReceiveChat(259, 1, "Cat", "hey");
    ASSERT_EQ(m_pBox->GetPersonRows().size(), 2u);
    EXPECT_NE(m_pBox->GetPersonRows()[1]->GetNode()->GetChildByTag(ChatObject::FX_TAG), nullptr);
    EXPECT_NE(row->GetChildByTag(ChatObject::FX_TAG), nullptr);

    // Tapping Bob: private chat with the low byte of 258, the dialog goes, the mark too.
    ASSERT_TRUE(Click(m_pPage, "Panel_1:Image_7:Button_5"));
    m_pBox->Show();
    SentBytes();
    TakeSounds();
    ASSERT_TRUE(Click(m_pBox->GetPersonRows()[0]->GetNode()));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    EXPECT_FALSE(m_pBox->IsVisible());
    EXPECT_EQ(row->GetChildByTag(ChatObject::FX_TAG), nullptr);
    EXPECT_EQ(Input()->GetPlaceHolder(), "Bob");
    EXPECT_TRUE(m_pPage->GetChatLog(0)->GetView()->IsVisible());
    Input()->SetString("yo");
    ASSERT_TRUE(Click(m_pPage, "Panel_1:Image_3:Image_5:Image_4:Button_7"));
    const std::string sent = SentBytes();
    ASSERT_EQ(sent.size(), 16u + 6u);
    EXPECT_EQ(sent[8], 2);
    EXPECT_EQ(sent[9], 1);
}

TEST_F(InformationBoxTest, TheTabsSwitchViewsAndClosingGoesBackToTheWorldChannel)
{
    m_pBox->Show();
    TakeSounds();
    const std::string tabs(TABS);
    auto* persons = Find<CCheckBox>(m_pBox, (tabs + ":CheckBox_1").c_str());
    auto* world = Find<CCheckBox>(m_pBox, (tabs + ":CheckBox_2").c_str());
    ASSERT_TRUE(Click(world));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    EXPECT_TRUE(Find(m_pBox, (std::string(TABS) + ":ScrollView_2").c_str())->IsVisible());
    EXPECT_FALSE(m_pBox->GetPersonView()->IsVisible());
    EXPECT_FALSE(persons->IsSelected());
    EXPECT_TRUE(persons->IsTouchEnabled());
    EXPECT_FALSE(world->IsTouchEnabled());
    ASSERT_TRUE(Click(persons));
    EXPECT_TRUE(m_pBox->GetPersonView()->IsVisible());
    EXPECT_FALSE(world->IsSelected());

    // Private chat was chosen, then the dialog closed: the world channel again, on the
    // private view still shown.
    m_pPage->SetChatObject("Bob", 2);
    ASSERT_TRUE(Click(m_pBox, "Image_1:Image_16:Button_7"));
    EXPECT_FALSE(m_pBox->IsVisible());
    EXPECT_EQ(Input()->GetPlaceHolder(), "To everyone");
    EXPECT_TRUE(m_pPage->GetChatLog(0)->GetView()->IsVisible());
    EXPECT_EQ(SendOneLine(), (Channels { { 3, 0 } }));
    // Shown again, the last tab chosen stays chosen.
    m_pBox->Show();
    ASSERT_TRUE(Click(world));
    m_pBox->OnHide(nullptr);
    m_pBox->Show();
    EXPECT_TRUE(world->IsSelected());
    EXPECT_TRUE(Find(m_pBox, (std::string(TABS) + ":ScrollView_2").c_str())->IsVisible());
}

} // namespace
