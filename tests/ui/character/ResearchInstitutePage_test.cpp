// The research institute's wizard and the research cancel confirmation: the four steps and
// what each refuses, the gem rows, the commission's bytes, and the cancel's round trip.
#include "ui/character/ItemScreenTest.h"

#include "engine/CCheckBox.h"
#include "engine/CLoadingBar.h"
#include "engine/CTextLabel.h"
#include "model/CPropTemplateEquipment.h"
#include "protocol/ResearchMessages.h"
#include "ui/character/ResearchCancelPage.h"
#include "ui/character/ResearchInstitutePage.h"

#include <gtest/gtest.h>

namespace {

const char* const NEXT = "Image_9:Image_4:Button_1";
const char* const PREVIOUS = "Image_9:Image_4:Button_1_0";

class ResearchTest : public ItemScreenTest
{
protected:
    PlayerBlock StartingPlayer() const override { return ItemScreenTest::StartingPlayer().Level(52); }
    void SetUp() override
    {
        ItemScreenTest::SetUp();
        AddTexts({ { "Please_select_work", "Choose a profession first." },
            { "Please_select_Level", "Choose a level first." },
            { "Please_select_Type", "Choose an equipment type first." },
            { "Step1_Only", "This is the first step." } });
        m_pPage = new ResearchInstitutePage(nullptr, m_Scene.Get());
        m_pPage->GetNode()->SetVisible(true);
        m_pPage->Refresh(1);
    }
    CWidget* StepChild(int step, int tag) const
    {
        return dynamic_cast<CWidget*>(m_pPage->GetStepNode(step)->GetChildByTag(tag));
    }
    CWidget* Work(int profession) const { return StepChild(1, profession); }
    CWidget* LevelButton(int option) const
    {
        return FindChild<CWidget>(m_pPage->GetStepNode(2), option == 0 ? "Image_4:Button_1" : "Image_7:Button_2");
    }
    CWidget* TypeButton(int type) const { return dynamic_cast<CWidget*>(StepChild(3, type)->GetFirstChild()); }
    CWidget* GemRow(int row) const { return dynamic_cast<CWidget*>(StepChild(4, row)->GetChildByTag(row)); }
    CCheckBox* GemBox(int row) const { return dynamic_cast<CCheckBox*>(GemRow(row)->GetChildren()[1]); }
    CWidget* GemButton(int row, bool add) const
    {
        return dynamic_cast<CWidget*>(GemRow(row)->GetChildren()[2]->GetChildren()[add ? 1 : 0]);
    }
    CLoadingBar* GemBar(int row) const
    {
        return dynamic_cast<CLoadingBar*>(GemRow(row)->GetChildren()[2]->GetChildren()[2]);
    }
    void Next() { ASSERT_TRUE(Click(m_pPage, NEXT)); }
    // Through the first three steps with the profession and equipment type.
    void ToGems(int profession, int type)
    {
        ASSERT_TRUE(Click(Work(profession)));
        Next();
        ASSERT_TRUE(Click(LevelButton(0)));
        Next();
        ASSERT_TRUE(Click(TypeButton(type)));
        Next();
        ASSERT_EQ(m_pPage->GetStep(), 4);
        TakeSounds();
        TakeNotices();
    }
    void SetGemLevel(int row, int level)
    {
        for (int i = 1; i < level; ++i)
            ASSERT_TRUE(Click(GemButton(row, true)));
    }

    ResearchInstitutePage* m_pPage = nullptr;
};

TEST_F(ResearchTest, EachStepWantsItsChoiceBeforeTheNext)
{
    ExpectLayoutComplete();
    EXPECT_FALSE(m_pPage->GetStepNode(2)->IsVisible());
    Next();
    EXPECT_EQ(TakeNotices(), "Choose a profession first.\n");
    ASSERT_TRUE(Click(m_pPage, PREVIOUS));
    EXPECT_EQ(TakeNotices(), "This is the first step.\n");
    EXPECT_EQ(TakeSounds(), (std::vector<std::string> { "music/AllButton.wav", "music/AllButton.wav" }));

    // The tapped box ticks and, disabled, stays; another unticks it.
    ASSERT_TRUE(Click(Work(2)));
    ASSERT_TRUE(Click(Work(4)));
    EXPECT_EQ(m_pPage->GetWork(), 4);
    EXPECT_TRUE(static_cast<CCheckBox*>(Work(4))->IsSelected());
    EXPECT_FALSE(static_cast<CCheckBox*>(Work(2))->IsSelected());
    EXPECT_FALSE(Work(4)->IsEnabled());
    EXPECT_FALSE(Click(Work(4)));
    Next();
    EXPECT_TRUE(m_pPage->GetStepNode(2)->IsVisible());
    EXPECT_FALSE(m_pPage->GetStepNode(1)->IsVisible());

    // At level 50 and above the higher band is closed; the first gives level 50.
    Next();
    EXPECT_EQ(TakeNotices(), "Choose a level first.\n");
    EXPECT_FALSE(LevelButton(1)->IsEnabled());
    ASSERT_TRUE(Click(LevelButton(0)));
    EXPECT_EQ(m_pPage->GetResearchLevel(), 50);
    EXPECT_EQ(m_pPage->GetLevelOption(), 0);
    EXPECT_TRUE(FindChild<CWidget>(LevelButton(0), "Panel_1")->IsVisible());
    Next();
    Next();
    EXPECT_EQ(TakeNotices(), "Choose an equipment type first.\n");

    // A ring is looked for whatever the profession; a weapon for the profession chosen.
    ASSERT_TRUE(Click(TypeButton(11)));
    EXPECT_EQ(m_pPage->GetEquipTemplate()->GetID(), 17055);
    EXPECT_TRUE(dynamic_cast<CWidget*>(TypeButton(11)->GetFirstChild())->IsVisible());
    ASSERT_TRUE(Click(TypeButton(4)));
    EXPECT_EQ(m_pPage->GetEquipTemplate()->GetID(), 10455);
    EXPECT_FALSE(dynamic_cast<CWidget*>(TypeButton(11)->GetFirstChild())->IsVisible());
    EXPECT_EQ(Shown(m_pPage->GetDescription()).substr(0, 20), "Level 50 Runic Sword");

    // Back to the level and forward again: the type is cleared, the profession kept.
    ASSERT_TRUE(Click(m_pPage, PREVIOUS));
    ASSERT_TRUE(Click(LevelButton(0)));
    Next();
    EXPECT_EQ(m_pPage->GetEquipType(), 0);
    EXPECT_EQ(Shown(m_pPage->GetDescription()), "");
    EXPECT_EQ(m_pPage->GetWork(), 4);
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(ResearchTest, TheChosenGemsAreSentFirstWithTheLevelsOfTheirRows)
{
    ToGems(2, 11);
    ExpectLayoutComplete();
    EXPECT_FLOAT_EQ(GemBar(0)->GetPercent(), 100.0f / 15.0f);
    EXPECT_FALSE(GemBox(4)->IsEnabled());
    EXPECT_FALSE(GemBox(4)->IsBright());
    // Rows 0 and 2 at levels 3 and 7: the ids go first, the levels stay in their rows.
    SetGemLevel(0, 3);
    ASSERT_TRUE(Click(GemBox(0)));
    ASSERT_TRUE(Click(GemBox(2)));
    SetGemLevel(2, 7);
    EXPECT_EQ(m_pPage->GetGemID(2), 347);
    Next();
    CC2S_NewResearch request;
    request.m_nTemplateID = 17055;
    const uint16_t ids[] = { 347, 303, 0, 0, 0 };
    const uint16_t levels[] = { 3, 1, 7, 1, 1 };
    for (int r = 0; r < 5; ++r) {
        request.m_nGemID[r] = ids[r];
        request.m_nGemLevel[r] = levels[r];
    }
    EXPECT_EQ(SentBytes(), Bytes(request));
    EXPECT_TRUE(m_pPage->GetStepNode(4)->IsVisible());
}

TEST_F(ResearchTest, TheFifthGemNeedsTheOtherFourAndAllFiveGoInRowOrder)
{
    ToGems(2, 4);
    SetGemLevel(0, 3);
    for (int r = 0; r < 4; ++r)
        ASSERT_TRUE(Click(GemBox(r)));
    EXPECT_TRUE(GemBox(4)->IsEnabled());
    EXPECT_TRUE(GemBox(4)->IsBright());
    ASSERT_TRUE(Click(GemBox(4)));
    EXPECT_EQ(m_pPage->GetGemID(4), 381);

    // Clearing row 1 clears the fifth as well.
    ASSERT_TRUE(Click(GemBox(1)));
    EXPECT_EQ(m_pPage->GetGemID(4), 0);
    EXPECT_FALSE(GemBox(4)->IsSelected());
    EXPECT_FALSE(GemBox(4)->IsEnabled());
    ASSERT_TRUE(Click(GemBox(1)));
    ASSERT_TRUE(Click(GemBox(4)));
    Next();
    CC2S_NewResearch request;
    request.m_nTemplateID = static_cast<uint16_t>(m_pPage->GetEquipTemplate()->GetID());
    const uint16_t ids[] = { 303, 321, 341, 361, 381 };
    for (int r = 0; r < 5; ++r) {
        request.m_nGemID[r] = ids[r];
        request.m_nGemLevel[r] = r == 0 ? 3 : 1;
    }
    EXPECT_EQ(SentBytes(), Bytes(request));
}

TEST_F(ResearchTest, GemLevelsStayBetweenOneAndFifteen)
{
    ToGems(2, 6);
    ASSERT_TRUE(Click(GemButton(3, false)));
    EXPECT_EQ(m_pPage->GetGemLevel(3), 1);
    SetGemLevel(3, 17);
    EXPECT_EQ(m_pPage->GetGemLevel(3), 15);
    EXPECT_FLOAT_EQ(GemBar(3)->GetPercent(), 100.0f);
    EXPECT_EQ(dynamic_cast<CTextLabel*>(GemBar(3)->GetFirstChild())->GetString(), "15");
    // A ticked row follows its level.
    ASSERT_TRUE(Click(GemBox(3)));
    ASSERT_TRUE(Click(GemButton(3, false)));
    EXPECT_EQ(m_pPage->GetGemID(3), 374);
    // Entering the step again starts every row over.
    m_pPage->Refresh(4);
    EXPECT_EQ(m_pPage->GetGemID(3), 0);
    EXPECT_EQ(m_pPage->GetGemLevel(3), 1);
    EXPECT_FALSE(GemBox(3)->IsSelected());
}

TEST_F(ResearchTest, ATypeWithoutAPieceToCommissionIsRefused)
{
    // Below level 50 the first band is the player's own level, and the sample has no
    // quality-5 pieces of level 45.
    SignIn(ItemScreenTest::StartingPlayer().Level(47));
    m_pPage->Refresh(1);
    ASSERT_TRUE(Click(Work(2)));
    Next();
    EXPECT_TRUE(LevelButton(1)->IsEnabled());
    ASSERT_TRUE(Click(LevelButton(0)));
    EXPECT_EQ(m_pPage->GetResearchLevel(), 45);
    Next();
    TakeNotices();
    ASSERT_TRUE(Click(TypeButton(4)));
    EXPECT_EQ(TakeNotices(), Text("Requset_failure"));
    EXPECT_EQ(m_pPage->GetEquipType(), 0);
    EXPECT_EQ(Shown(m_pPage->GetDescription()), "");
    EXPECT_FALSE(dynamic_cast<CWidget*>(TypeButton(4)->GetFirstChild())->IsVisible());
    Next();
    EXPECT_EQ(TakeNotices(), "Choose an equipment type first.\n");
    EXPECT_EQ(m_pPage->GetStep(), 3);

    // The higher band is the next multiple of five.
    ASSERT_TRUE(Click(m_pPage, PREVIOUS));
    ASSERT_TRUE(Click(LevelButton(1)));
    EXPECT_EQ(m_pPage->GetResearchLevel(), 50);
    EXPECT_EQ(m_pPage->GetLevelOption(), 1);
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(ResearchTest, TheCancelConfirmationSendsTheCancelAndItsAnswerReopensTheWizard)
{
    auto* cancel = new ResearchCancelPage(nullptr, m_Scene.Get());
    ExpectLayoutComplete();
    EXPECT_FALSE(cancel->IsVisible());
    const char* const dialog = "Panel_1:Image_9";
    for (const char* close : { "Button_3", "Image_4:Button_1" }) {
        cancel->SetVisible(true);
        ASSERT_TRUE(Click(cancel, (std::string(dialog) + ":" + close).c_str()));
        EXPECT_FALSE(cancel->IsVisible()) << close;
    }
    EXPECT_EQ(SentBytes(), "");

    ToGems(2, 11);
    cancel->SetVisible(true);
    ASSERT_TRUE(Click(cancel, "Panel_1:Image_9:Image_4:Button_2"));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    CC2S_ResearchOperation request;
    request.m_nOperation = 2;
    EXPECT_EQ(SentBytes(), Bytes(request));
    EXPECT_TRUE(cancel->IsVisible());

    Receive<CS2C_ResearchOperation>(CMessageBody(sizeof(CS2C_ResearchOperation)).Put<uint8_t>(4, 2).Put<uint8_t>(5, 0));
    EXPECT_EQ(TakeNotices(), Text("Requset_failure"));
    EXPECT_TRUE(cancel->IsVisible());
    Receive<CS2C_ResearchOperation>(CMessageBody(sizeof(CS2C_ResearchOperation)).Put<uint8_t>(4, 2).Put<uint8_t>(5, 1));
    EXPECT_FALSE(cancel->IsVisible());
    EXPECT_EQ(m_pPage->GetStep(), 1);
    EXPECT_EQ(m_pPage->GetWork(), 0);
    EXPECT_TRUE(m_pPage->GetStepNode(1)->IsVisible());
}

} // namespace
