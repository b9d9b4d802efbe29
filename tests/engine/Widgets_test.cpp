/*
 * Exercises the widget kinds one by one: check box, text field, loading bar, label, list, scroll
 * view and page view, along with percent sizes, held layouts and cloning. Widgets are placed in
 * the fixture's scene, changed from code or by simulated touches, and read back through their
 * getters. Positions count from the bottom-left corner, so stacked children start at the
 * container's height and go down. List and scroll view children live in an inner container, whose
 * position shows how far the view is scrolled.
 */
#include "FakeLoadContext.h"
#include "SceneFixture.h"

#include "engine/CButton.h"
#include "engine/CCheckBox.h"
#include "engine/CListView.h"
#include "engine/CLoadingBar.h"
#include "engine/CPageView.h"
#include "engine/CPanel.h"
#include "engine/CScrollView.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "engine/CTouchInput.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using WidgetsTest = SceneFixture;

TEST_F(WidgetsTest, CheckBoxHandlersSeeTheOldStateThenTheEventTheNewOne)
{
    auto* box = Place<CCheckBox>(m_Scene.Get(), 0, 0, 50, 50);
    std::vector<std::string> seen;
    box->AddTouchEventListener([&](CWidget*, ETouchPhase phase) {
        if (phase == ETouchPhase::Ended)
            seen.push_back(box->IsSelected() ? "touch:on" : "touch:off");
    });
    box->AddClickEventListener(
        [&](CWidget*) { seen.push_back(box->IsSelected() ? "click:on" : "click:off"); });
    box->AddEventListener([&](CCheckBox* b, ECheckBoxEvent e) {
        seen.push_back(std::string(e == ECheckBoxEvent::Selected ? "event:selected" : "event:unselected")
            + (b->IsSelected() ? ":on" : ":off"));
    });
    ASSERT_TRUE(CTouchInput::Inst().Click(box));
    // The state flips between the click and the event, so a click handler that reads IsSelected
    // gets the value from before the tap.
    EXPECT_EQ(seen, (std::vector<std::string> { "touch:off", "click:off", "event:selected:on" }));
    // From code: nobody is told.
    seen.clear();
    // The two calls leave the box selected as it was, which is why the next click unselects it.
    box->SetSelected(false);
    box->SetSelected(true);
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(CTouchInput::Inst().Click(box));
    EXPECT_EQ(seen.back(), "event:unselected:off");
}

TEST_F(WidgetsTest, TextFieldAttachesOnTapAndCutsToWholeCharacters)
{
    auto* field = Place<CTextField>(m_Scene.Get(), 0, 0, 200, 40);
    std::vector<ETextFieldEvent> events;
    field->AddEventListener([&](CTextField*, ETextFieldEvent e) { events.push_back(e); });
    // The limit counts characters, not bytes: "a", the three-byte character and "b" fill the three
    // places with five bytes, and the "c" is dropped.
    field->SetMaxLengthEnabled(true);
    field->SetMaxLength(3);
    ASSERT_TRUE(CTouchInput::Inst().Click(field));
    EXPECT_TRUE(field->IsKeyboardAttached());
    field->TypeText("a\xE4\xB8\xAD"); // 'a' and one three-byte character
    field->TypeText("bc");
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one.
    EXPECT_EQ(field->GetString(),
        "a\xE4\xB8\xAD"
        "b");
    // The field is full, so nothing goes in and no InsertText is sent: the list below has two for
    // three calls after the tap.
    field->TypeText("d");
    field->DeleteBackward();
    // The second deletion removes the three bytes of one character together; taking a single byte
    // would leave broken UTF-8.
    field->DeleteBackward();
    EXPECT_EQ(field->GetString(), "a");
    field->CloseKeyboard();
    // The keyboard is gone already, so this call sends no second DetachKeyboard.
    field->CloseKeyboard();
    EXPECT_EQ(events,
        (std::vector<ETextFieldEvent> { ETextFieldEvent::AttachKeyboard, ETextFieldEvent::InsertText,
            ETextFieldEvent::InsertText, ETextFieldEvent::DeleteBackward, ETextFieldEvent::DeleteBackward,
            ETextFieldEvent::DetachKeyboard }));
    // The limit also holds for text set from code.
    field->SetString("abcdef");
    EXPECT_EQ(field->GetString(), "abc");
}

TEST_F(WidgetsTest, LoadingBarClampsItsPercent)
{
    const std::pair<float, float> cases[] = { { 50.0f, 50.0f }, { -3.0f, 0.0f }, { 250.0f, 100.0f },
        { std::nanf(""), 0.0f }, { INFINITY, 100.0f } };
    CLoadingBar bar;
    // The bar lives on the stack and its count starts at 0. Holding it once keeps a paired retain
    // and release from reaching zero and deleting it.
    bar.Retain();
    for (const auto& [in, out] : cases) {
        // NaN compares false with everything, so a plain range check would let it through; it has
        // to come out as 0.
        bar.SetPercent(in);
        EXPECT_EQ(bar.GetPercent(), out) << in;
    }
}

TEST_F(WidgetsTest, TextLabelSizeFollowsTheTextUnlessAdaptationIsOff)
{
    auto* label = new CTextLabel();
    m_Scene->AddChild(label);
    label->SetFontSize(20);
    label->SetString("ab\xE4\xB8\xAD");
    // At size 20 an ASCII character is 10 wide and the three-byte one 20: 10 + 10 + 20 = 40.
    EXPECT_EQ(label->GetContentSize(), (SSize { 40, 20 }));
    label->SetString("a\nbcd");
    // The longest line, "bcd", gives the width of 30, and two lines of 20 give the height.
    EXPECT_EQ(label->GetContentSize(), (SSize { 30, 40 }));
    label->SetIgnoreContentAdapt(false);
    label->SetContentSize({ 100, 30 });
    label->SetString("much longer text");
    EXPECT_EQ(label->GetContentSize(), (SSize { 100, 30 }));
}

TEST_F(WidgetsTest, PercentSizeAppliesOnAddingAndWithTheLayoutComponent)
{
    auto* parent = Place<CPanel>(m_Scene.Get(), 0, 0, 400, 200);
    auto* row = new CWidget();
    row->SetSizeType(ESizeType::Percent);
    row->SetSizePercent({ 1.0f, 0.25f });
    // The percentages need a parent to refer to, so the size is worked out on adding: 400 * 1 by
    // 200 * 0.25.
    parent->AddChild(row);
    EXPECT_EQ(row->GetContentSize(), (SSize { 400, 50 }));

    auto* root = new CWidget();
    parent->AddChild(root);
    root->SetLayoutComponentEnabled(true);
    // The widget already has its parent, so the new percentages take effect at once, and the size
    // type changes to Percent with them.
    root->SetSizePercent({ 1.0f, 1.0f });
    EXPECT_EQ(root->GetSizeType(), ESizeType::Percent);
    EXPECT_EQ(root->GetContentSize(), (SSize { 400, 200 }));

    CLayoutComponent* layout = root->GetComponent(CLayoutComponent::NAME);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(root->GetComponent("other"), nullptr);
    // With a right margin of 10 the right edge is at 390 and the centred anchor 50 further left,
    // at 340. From the top, 200 - 20 - 20 = 160.
    root->SetContentSize({ 100, 40 });
    root->SetAnchorPoint({ 0.5f, 0.5f });
    layout->SetRightMargin(10);
    layout->SetTopMargin(20);
    layout->RefreshHorizontalMargin();
    layout->RefreshVerticalMargin();
    EXPECT_EQ(root->GetPosition(), (SPoint { 340, 160 }));
}

TEST_F(WidgetsTest, ListStacksItemsFromTheTopAndClosesGaps)
{
    auto* list = Place<CListView>(m_Scene.Get(), 0, 0, 100, 100);
    for (int i = 0; i < 3; ++i) {
        auto* item = new CWidget();
        item->SetTag(i);
        item->SetContentSize({ 100, 60 });
        list->PushBackItem(item);
    }
    // Three items of 60 make 180; the first starts at 180 - 60 = 120 and the last at 0.
    EXPECT_EQ(list->GetInnerContainerSize(), (SSize { 100, 180 }));
    EXPECT_EQ(list->GetItem(0)->GetPositionY(), 120.0f);
    EXPECT_EQ(list->GetItem(2)->GetPositionY(), 0.0f);
    // Top shown first: the inner container hangs below the view.
    EXPECT_EQ(list->GetInnerContainer()->GetPositionY(), -80.0f);
    // The content shrinks to 120 and the rest move up an index: the item tagged 1 becomes item 0,
    // at 120 - 60 = 60.
    list->RemoveItem(0);
    EXPECT_EQ(list->GetItemCount(), 2u);
    EXPECT_EQ(list->GetItem(0)->GetTag(), 1);
    EXPECT_EQ(list->GetItem(0)->GetPositionY(), 60.0f);
    list->JumpToBottom();
    EXPECT_EQ(list->GetInnerContainer()->GetPositionY(), 0.0f);
    // An index past the end is ignored.
    list->RemoveItem(7);
    // Lookups reach into the inner container.
    EXPECT_EQ(list->GetChildByTag(2), list->GetItem(1));
}

// Held, a stacked panel places no child as they come and go; the last hold's end stacks
// them all once, as they would have been stacked one by one.
TEST_F(WidgetsTest, AHeldLayoutStacksItsChildrenOnceWhenTheLastHoldEnds)
{
    auto* panel = Place<CPanel>(m_Scene.Get(), 0, 0, 100, 300);
    panel->SetLayoutType(ELayoutType::Vertical);
    std::vector<CWidget*> rows;
    {
        // The hold lasts as long as this object, so the final positions are read after its block.
        // The inner hold ends first and must not lay anything out by itself.
        const CHeldLayout outer(panel);
        {
            const CHeldLayout inner(panel);
            for (int i = 0; i < 4; ++i) {
                rows.push_back(new CWidget());
                rows.back()->SetContentSize({ 100, 50 });
                // No stacked position here is negative, so a child still at -1 has not been laid
                // out.
                rows.back()->SetPositionY(-1.0f);
                panel->AddChild(rows.back());
            }
        }
        // The removal frees this row, so its entry in rows must not be used afterwards.
        panel->RemoveChild(rows[1], true);
        for (CSceneNode* child : panel->GetChildren())
            EXPECT_EQ(child->GetPositionY(), -1.0f) << "laid out while held";
    }
    ASSERT_EQ(panel->GetChildren().size(), 3u);
    // Three rows remain in a height of 300: 300 - 50 = 250, then 50 less for each.
    EXPECT_EQ(panel->GetChildren()[0]->GetPositionY(), 250.0f);
    EXPECT_EQ(panel->GetChildren()[1]->GetPositionY(), 200.0f);
    EXPECT_EQ(panel->GetChildren()[2]->GetPositionY(), 150.0f);
    // Unheld again: each change stacks at once.
    panel->RemoveChild(panel->GetChildren()[0], true);
    EXPECT_EQ(panel->GetChildren()[0]->GetPositionY(), 250.0f);
}

TEST_F(WidgetsTest, ScrollViewKeepsItsInnerContainerAtLeastTheViewSize)
{
    auto* scroll = Place<CScrollView>(m_Scene.Get(), 0, 0, 200, 300);
    scroll->SetInnerContainerSize({ 100, 100 });
    // Both sides are below the view's 200 by 300 and are raised to it, so the content can't be
    // smaller than the view.
    EXPECT_EQ(scroll->GetInnerContainerSize(), (SSize { 200, 300 }));
    scroll->SetInnerContainerSize({ 200, 900 });
    scroll->JumpToTop();
    // The content's top meets the view's top at 300 - 900 = -600.
    EXPECT_EQ(scroll->GetInnerContainer()->GetPositionY(), -600.0f);
    // The inner container itself is not counted as a child.
    EXPECT_EQ(scroll->GetChildrenCount(), 0u);
    // The load context reaches the inner container, which builds the children.
    CFakeLoadContext ctx;
    scroll->setLoadContext(&ctx);
    EXPECT_EQ(scroll->GetInnerContainer()->GetLoadContext(), &ctx);
    // The context is a local that ends with this body, while the scroll view lives on in the scene
    // until the fixture is torn down, so the pointer is taken back first.
    scroll->setLoadContext(nullptr);
}

TEST_F(WidgetsTest, PageViewTurnsByIndexAndBySwipe)
{
    auto* pages = Place<CPageView>(m_Scene.Get(), 0, 0, 400, 300);
    for (int i = 0; i < 3; ++i)
        pages->AddPage(new CPanel());
    int turns = 0;
    pages->AddEventListener([&](CPageView*, EPageViewEvent) { ++turns; });
    pages->ScrollToPage(2);
    EXPECT_EQ(pages->GetCurrentPageIndex(), 2u);
    // There is no page 5, so the call changes nothing and tells no listener. Page 0 then lies two
    // widths to the left, at -2 * 400.
    pages->ScrollToPage(5);
    EXPECT_EQ(pages->GetCurrentPageIndex(), 2u);
    EXPECT_EQ(pages->GetPage(0)->GetPositionX(), -800.0f);
    // Swipe right by more than a quarter: back one page.
    CTouchInput::Inst().Begin({ 100, 150 });
    // 150 to the right is more than a quarter of 400, which is 100; the 50 of the next swipe is
    // not.
    CTouchInput::Inst().End({ 250, 150 });
    EXPECT_EQ(pages->GetCurrentPageIndex(), 1u);
    // A short swipe turns nothing.
    CTouchInput::Inst().Begin({ 100, 150 });
    CTouchInput::Inst().End({ 150, 150 });
    EXPECT_EQ(pages->GetCurrentPageIndex(), 1u);
    // One turn from ScrollToPage(2) and one from the long swipe.
    EXPECT_EQ(turns, 2);
}

TEST_F(WidgetsTest, CloneKeepsKindsTextsStatesAndTheInnerChildren)
{
    auto* panel = Place<CPanel>(m_Scene.Get(), 5, 6, 300, 300);
    panel->SetName("Panel_1");
    auto* button = Place<CButton>(panel, 1, 2, 30, 40);
    button->SetName("Button_1");
    button->SetTitleText("OK");
    button->SetBright(false);
    auto* box = Place<CCheckBox>(panel, 0, 0, 10, 10);
    box->SetTag(3);
    box->SetSelected(true);
    auto* list = Place<CListView>(panel, 0, 0, 100, 100);
    list->SetName("ListView_1");
    auto* row = new CTextLabel();
    row->SetName("row");
    row->SetString("hello");
    list->PushBackItem(row);

    // The clone starts unheld, so it is retained at once and freed with this variable.
    TRetained<CWidget> copy(panel->CloneWidget());
    // The cast shows that the copy has the same kind and is not a plain widget.
    auto* b = dynamic_cast<CButton*>(copy->GetChildByName("Button_1"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetTitleText(), "OK");
    EXPECT_FALSE(b->IsBright());
    // The title belongs to the button's own data and does not appear as a child.
    EXPECT_EQ(b->GetChildrenCount(), 0u);
    auto* c = dynamic_cast<CCheckBox*>(copy->GetChildByTag(3));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsSelected());
    auto* l = dynamic_cast<CListView*>(copy->GetChildByName("ListView_1"));
    ASSERT_NE(l, nullptr);
    // The row was pushed into the list's inner container, so finding it here shows that the clone
    // copies that container's children too.
    ASSERT_EQ(l->GetItemCount(), 1u);
    auto* r = dynamic_cast<CTextLabel*>(l->GetItem(0));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetString(), "hello");
    // Same text but another node: changing the copy's row leaves the source's row as it is.
    EXPECT_NE(r, row);
    EXPECT_EQ(l->GetInnerContainerSize(), list->GetInnerContainerSize());
}

} // namespace
