// The research institute's wizard and the research cancel confirmation: the four steps and
// what each refuses, the gem rows, the commission's bytes, and the cancel's round trip.
#include "ui/character/ItemScreenTest.h"

#include "engine/CCheckBox.h"
#include "engine/CLoadingBar.h"
#include "engine/CTextLabel.h"
#include "protocol/ResearchMessages.h"
#include "ui/character/ResearchCancelPage.h"
#include "ui/character/ResearchInstitutePage.h"

#include <gtest/gtest.h>

namespace {

const char* const NEXT = "Image_9:Image_4:Button_1";
const char* const PREVIOUS = "Image_9:Image_4:Button_1_0";
// The steps' layouts in the wizard's step container, in step order.
const char* const STEPS[ResearchInstitutePage::STEPS]
    = { "Image_9:Image_4:Image_10:xuanzezhiye", "Image_9:Image_4:Image_10:xuanzedengji",
          "Image_9:Image_4:Image_10:xuanzebuwei", "Image_9:Image_4:Image_10:xuanzebaoshi" };
// A commission's gem rows with nothing chosen.
const uint16_t NO_GEMS[ResearchInstitutePage::GEMS] = {};
const uint16_t FIRST_LEVELS[ResearchInstitutePage::GEMS] = { 1, 1, 1, 1, 1 };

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
    CWidget* Step(int step) const { return Find(m_pPage, STEPS[step - 1]); }
    // The one number from 1 to n that is(number) holds for; 0 for none or more than one.
    template <class Is> static int TheOne(int n, Is is)
    {
        int found = 0;
        for (int i = 1; i <= n; ++i)
            if (is(i))
                found = found == 0 ? i : -1;
        return found < 0 ? 0 : found;
    }
    // The step whose layout shows.
    int ShownStep() const
    {
        return TheOne(ResearchInstitutePage::STEPS, [this](int step) { return Step(step)->IsVisible(); });
    }
    CWidget* StepChild(int step, int tag) const
    {
        return dynamic_cast<CWidget*>(Step(step)->GetChildByTag(tag));
    }
    CCheckBox* Work(int profession) const { return dynamic_cast<CCheckBox*>(StepChild(1, profession)); }
    // The profession whose box is ticked.
    int TickedWork() const
    {
        return TheOne(ResearchInstitutePage::WORKS, [this](int p) { return Work(p)->IsSelected(); });
    }
    CWidget* LevelButton(int option) const
    {
        return FindChild<CWidget>(Step(2), option == 0 ? "Image_4:Button_1" : "Image_7:Button_2");
    }
    // The piece's description, the rich text in the type step standing in for its label.
    std::string Description() const { return Shown(RichTextIn(m_pPage, STEPS[2])); }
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
    std::string GemLevel(int row) const
    {
        return dynamic_cast<CTextLabel*>(GemBar(row)->GetFirstChild())->GetString();
    }
    // The commission with these gem ids and levels, by row.
    using GemRows = uint16_t[ResearchInstitutePage::GEMS];
    static std::string Commission(
        uint16_t templateID, const GemRows& ids, const GemRows& levels, uint8_t option = 0)
    {
        CC2S_NewResearch request;
        request.m_nTemplateID = templateID;
        for (int r = 0; r < ResearchInstitutePage::GEMS; ++r) {
            request.m_nGemID[r] = ids[r];
            request.m_nGemLevel[r] = levels[r];
        }
        request.m_nLevelOption = option;
        return Bytes(request);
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
        ASSERT_EQ(ShownStep(), 4);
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
    EXPECT_EQ(ShownStep(), 1);
    Next();
    EXPECT_EQ(TakeNotices(), "Choose a profession first.\n");
    ASSERT_TRUE(Click(m_pPage, PREVIOUS));
    EXPECT_EQ(TakeNotices(), "This is the first step.\n");
    EXPECT_EQ(TakeSounds(), (std::vector<std::string> { "music/AllButton.wav", "music/AllButton.wav" }));

    // The tapped box ticks and, disabled, stays; another unticks it.
    ASSERT_TRUE(Click(Work(2)));
    ASSERT_TRUE(Click(Work(4)));
    EXPECT_EQ(TickedWork(), 4);
    EXPECT_FALSE(Work(4)->IsEnabled());
    EXPECT_FALSE(Click(Work(4)));
    Next();
    EXPECT_EQ(ShownStep(), 2);

    // At level 50 and above the higher band is closed; the first gives level 50.
    Next();
    EXPECT_EQ(TakeNotices(), "Choose a level first.\n");
    EXPECT_FALSE(LevelButton(1)->IsEnabled());
    ASSERT_TRUE(Click(LevelButton(0)));
    EXPECT_TRUE(FindChild<CWidget>(LevelButton(0), "Panel_1")->IsVisible());
    Next();
    Next();
    EXPECT_EQ(TakeNotices(), "Choose an equipment type first.\n");

    // A ring is looked for whatever the profession; a weapon for the profession chosen.
    ASSERT_TRUE(Click(TypeButton(11)));
    EXPECT_EQ(Description().substr(0, 19), "Level 50 Runic Ring");
    EXPECT_TRUE(dynamic_cast<CWidget*>(TypeButton(11)->GetFirstChild())->IsVisible());
    ASSERT_TRUE(Click(TypeButton(4)));
    EXPECT_FALSE(dynamic_cast<CWidget*>(TypeButton(11)->GetFirstChild())->IsVisible());
    EXPECT_EQ(Description().substr(0, 20), "Level 50 Runic Sword");
    // The sword of profession 4, of the lower band; no gem.
    Next();
    Next();
    EXPECT_EQ(SentBytes(), Commission(10455, NO_GEMS, FIRST_LEVELS));
    ASSERT_TRUE(Click(m_pPage, PREVIOUS));

    // Back to the level and forward again: the type is cleared, the profession kept.
    ASSERT_TRUE(Click(m_pPage, PREVIOUS));
    ASSERT_TRUE(Click(LevelButton(0)));
    Next();
    EXPECT_EQ(ShownStep(), 3);
    EXPECT_EQ(Description(), "");
    EXPECT_FALSE(dynamic_cast<CWidget*>(TypeButton(4)->GetFirstChild())->IsVisible());
    EXPECT_EQ(TickedWork(), 4);
    TakeNotices();
    Next();
    EXPECT_EQ(TakeNotices(), "Choose an equipment type first.\n");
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
    Next();
    const uint16_t ids[] = { 347, 303, 0, 0, 0 };
    const uint16_t levels[] = { 3, 1, 7, 1, 1 };
    EXPECT_EQ(SentBytes(), Commission(17055, ids, levels));
    EXPECT_EQ(ShownStep(), 4);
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
    EXPECT_TRUE(GemBox(4)->IsSelected());
    Next();
    const uint16_t ids[] = { 303, 321, 341, 361, 381 };
    const uint16_t levels[] = { 3, 1, 1, 1, 1 };
    EXPECT_EQ(SentBytes(), Commission(10255, ids, levels));

    // Clearing row 1 clears the fifth as well, which ticking row 1 again leaves empty:
    // without it the chosen ids are sorted.
    ASSERT_TRUE(Click(GemBox(1)));
    EXPECT_FALSE(GemBox(4)->IsSelected());
    EXPECT_FALSE(GemBox(4)->IsEnabled());
    ASSERT_TRUE(Click(GemBox(1)));
    EXPECT_TRUE(GemBox(4)->IsEnabled());
    Next();
    const uint16_t four[] = { 361, 341, 321, 303, 0 };
    EXPECT_EQ(SentBytes(), Commission(10255, four, levels));
}

TEST_F(ResearchTest, GemLevelsStayBetweenOneAndFifteen)
{
    ToGems(2, 6);
    ASSERT_TRUE(Click(GemButton(3, false)));
    EXPECT_EQ(GemLevel(3), "1");
    EXPECT_FLOAT_EQ(GemBar(3)->GetPercent(), 100.0f / 15.0f);
    SetGemLevel(3, 17);
    EXPECT_FLOAT_EQ(GemBar(3)->GetPercent(), 100.0f);
    EXPECT_EQ(GemLevel(3), "15");
    // A ticked row follows its level.
    ASSERT_TRUE(Click(GemBox(3)));
    ASSERT_TRUE(Click(GemButton(3, false)));
    EXPECT_EQ(GemLevel(3), "14");
    Next();
    const uint16_t ticked[] = { 374, 0, 0, 0, 0 };
    const uint16_t levels[] = { 1, 1, 1, 14, 1 };
    EXPECT_EQ(SentBytes(), Commission(12055, ticked, levels));
    // Entering the step again starts every row over.
    m_pPage->Refresh(4);
    EXPECT_EQ(GemLevel(3), "1");
    EXPECT_FALSE(GemBox(3)->IsSelected());
    Next();
    EXPECT_EQ(SentBytes(), Commission(12055, NO_GEMS, FIRST_LEVELS));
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
    Next();
    TakeNotices();
    ASSERT_TRUE(Click(TypeButton(4)));
    EXPECT_EQ(TakeNotices(), Text("Requset_failure"));
    EXPECT_EQ(Description(), "");
    EXPECT_FALSE(dynamic_cast<CWidget*>(TypeButton(4)->GetFirstChild())->IsVisible());
    Next();
    EXPECT_EQ(TakeNotices(), "Choose an equipment type first.\n");
    EXPECT_EQ(ShownStep(), 3);

    // The higher band is the next multiple of five, sent as option 1.
    ASSERT_TRUE(Click(m_pPage, PREVIOUS));
    ASSERT_TRUE(Click(LevelButton(1)));
    EXPECT_EQ(SentBytes(), "");
    Next();
    ASSERT_TRUE(Click(TypeButton(11)));
    EXPECT_EQ(Description().substr(0, 19), "Level 50 Runic Ring");
    Next();
    Next();
    EXPECT_EQ(SentBytes(), Commission(17055, NO_GEMS, FIRST_LEVELS, 1));

    // Between 5 and 54 the lower band is the level less its remainder by five.
    SignIn(ItemScreenTest::StartingPlayer().Level(43));
    m_pPage->Refresh(1);
    ASSERT_TRUE(Click(Work(2)));
    Next();
    ASSERT_TRUE(Click(LevelButton(0)));
    Next();
    ASSERT_TRUE(Click(TypeButton(11)));
    EXPECT_EQ(Description().substr(0, 8), "Level 40");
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
    EXPECT_EQ(ShownStep(), 1);
    for (int p = 1; p <= ResearchInstitutePage::WORKS; ++p) {
        EXPECT_FALSE(Work(p)->IsSelected()) << p;
        EXPECT_TRUE(Work(p)->IsEnabled()) << p;
    }
}

} // namespace
