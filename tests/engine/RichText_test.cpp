/*
 * Lays out rich text elements in a running scene and checks the size, line count and child nodes
 * that result. Elements are pushed first and FormatText then places them, so sizes and children
 * are read after that call. A changed element text is taken up by MarkForRelayout and a further
 * FormatText.
 */
#include "SceneFixture.h"

#include "engine/CButton.h"
#include "engine/CRichText.h"
#include "engine/CTouchInput.h"

namespace {

using RichTextTest = SceneFixture;

const SColor kWhite { 255, 255, 255, 255 };

TEST_F(RichTextTest, ElementsLayOutInRowsAndTheHeightFollowsReplacedTexts)
{
    auto* rich = new CRichText();
    m_Scene->AddChild(rich);
    rich->SetIgnoreContentAdapt(true);
    CRichElement* count = CRichElement::CreateText(0, kWhite, "05", "font", 20);
    rich->PushBackElement(CRichElement::CreateText(0, kWhite, "ab", "font", 20));
    rich->PushBackElement(count);
    rich->PushBackElement(CRichElement::CreateLineBreak(0));
    rich->PushBackElement(CRichElement::CreateText(0, kWhite, "c", "font", 40));
    // Row one is "ab05", four characters of 10, so 40 by 20; row two is "c" at size 40, so 20 by
    // 40. The widest row gives 40 and the heights add up to 60.
    rich->FormatText();
    EXPECT_EQ(rich->GetLineCount(), 2u);
    EXPECT_EQ(rich->GetContentSize(), (SSize { 40, 60 }));
    count->SetText("4");
    rich->MarkForRelayout();
    EXPECT_TRUE(rich->NeedsRelayout());
    rich->FormatText();
    EXPECT_EQ(rich->GetContentSize(), (SSize { 30, 60 }));
    // Index 3 is the "c"; the line break left at the end adds no height. Index 9 is past the end
    // and changes nothing.
    rich->RemoveElement(3);
    rich->RemoveElement(9);
    rich->FormatText();
    EXPECT_EQ(rich->GetContentSize(), (SSize { 30, 20 }));
}

TEST_F(RichTextTest, FixedWidthWrapsAndFontSizesAreClamped)
{
    auto* rich = new CRichText();
    m_Scene->AddChild(rich);
    rich->SetContentSize({ 50, 0 });
    rich->PushBackElement(CRichElement::CreateText(0, kWhite, "abcdefghij", "font", 20)); // 100 wide
    // A width of 50 holds five characters of 10, so the ten make two rows of height 20.
    rich->FormatText();
    EXPECT_EQ(rich->GetLineCount(), 2u);
    EXPECT_EQ(rich->GetContentSize(), (SSize { 50, 40 }));
    TRetained<CRichElement> huge(CRichElement::CreateText(0, kWhite, "x", "f", 4e9f));
    TRetained<CRichElement> negative(CRichElement::CreateText(0, kWhite, "x", "f", -1.0f));
    EXPECT_EQ(huge->GetFontSize(), CRichElement::MAX_FONT_SIZE);
    EXPECT_EQ(negative->GetFontSize(), 1.0f);
}

TEST_F(RichTextTest, CustomNodesBecomeTouchableChildrenAndGoWithTheirElement)
{
    auto* rich = new CRichText();
    m_Scene->AddChild(rich);
    rich->SetIgnoreContentAdapt(true);
    auto* name = new CButton();
    name->SetContentSize({ 60, 30 });
    name->SetAnchorPoint({ 0.5f, 0.5f });
    int clicks = 0;
    name->AddClickEventListener([&](CWidget*) { ++clicks; });
    rich->PushBackElement(CRichElement::CreateText(0, kWhite, "- ", "font", 20));
    rich->PushBackElement(CRichElement::CreateCustom(0, kWhite, name));
    // The "- " takes 20, so the button spans 20 to 80 and its centred anchor lands at 50; half its
    // height of 30 gives 15.
    rich->FormatText();
    EXPECT_EQ(name->GetParent(), rich);
    EXPECT_EQ(name->GetPosition(), (SPoint { 50, 15 }));
    EXPECT_TRUE(CTouchInput::Inst().Click(name));
    EXPECT_EQ(clicks, 1);

    TRetained<CWidget> copy(rich->CloneWidget());
    auto* copied = static_cast<CRichText*>(copy.Get());
    ASSERT_EQ(copied->GetElementCount(), 2u);
    EXPECT_NE(copied->GetElement(1)->GetNode(), name);
    EXPECT_EQ(copied->GetChildrenCount(), 0u);

    // Counted after cloning, so whatever the copy holds is already in the figure and the drop by
    // one is the removed element's own node.
    const size_t buttons = TLiveCount<CButton>::Live();
    rich->RemoveElement(1);
    EXPECT_EQ(rich->GetChildrenCount(), 0u);
    EXPECT_EQ(TLiveCount<CButton>::Live(), buttons - 1);
}

} // namespace
