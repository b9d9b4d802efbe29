/*
 * Sends touches and wheel turns into a running scene and checks which widget receives them. The
 * hit test picks the topmost enabled, visible widget at the point, and that widget then gets the
 * phases of the touch until it ends or is cancelled. Click succeeds only if the given widget is
 * the one hit, so a covered button counts as out of reach. Handlers may remove the widgets they
 * are called on, which the last test checks with live counts.
 */
#include "SceneFixture.h"

#include "engine/CButton.h"
#include "engine/CCheckBox.h"
#include "engine/CScrollView.h"
#include "engine/CTouchInput.h"

#include <string>
#include <vector>

namespace {

using TouchInputTest = SceneFixture;

TEST_F(TouchInputTest, AFullScreenDialogTakesTheTouchesMeantForWhatLiesBeneath)
{
    int clicks = 0;
    auto* below = Place<CButton>(m_Scene.Get(), 100, 100, 80, 40);
    below->AddClickEventListener([&](CWidget*) { ++clicks; });
    auto* dialog = Place<CPanel>(m_Scene.Get(), 0, 0, 640, 1136);
    dialog->SetTouchEnabled(true);
    auto* ok = Place<CButton>(dialog, 300, 500, 80, 40);
    // The dialog was added later and covers the whole scene, so it is hit instead and the button
    // hears nothing.
    EXPECT_FALSE(CTouchInput::Inst().Click(below));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(CTouchInput::Inst().Click(ok));
    // Hidden, the dialog blocks nothing.
    dialog->SetVisible(false);
    EXPECT_TRUE(CTouchInput::Inst().Click(below));
    EXPECT_EQ(clicks, 1);
    // A dialog that does not take touches lets them through.
    dialog->SetVisible(true);
    dialog->SetTouchEnabled(false);
    EXPECT_TRUE(CTouchInput::Inst().Click(below));
}

TEST_F(TouchInputTest, TheTopmostByZThenByOrderWinsAndDisabledWidgetsLetTouchesThrough)
{
    auto* a = Place<CButton>(m_Scene.Get(), 0, 0, 100, 100);
    auto* b = Place<CButton>(m_Scene.Get(), 0, 0, 100, 100);
    EXPECT_EQ(CTouchInput::Inst().HitTest({ 50, 50 }), b);
    // At equal z the later sibling wins; a higher z outweighs that order.
    a->SetLocalZOrder(1);
    EXPECT_EQ(CTouchInput::Inst().HitTest({ 50, 50 }), a);
    a->SetEnabled(false);
    EXPECT_EQ(CTouchInput::Inst().HitTest({ 50, 50 }), b);
    EXPECT_EQ(CTouchInput::Inst().HitTest({ 150, 50 }), nullptr);
    // Scale widens the rectangle; a node not in the running scene is never hit.
    b->SetScale(2.0f);
    // The anchor is the bottom-left corner, so at scale 2 the button covers 0 to 200 both ways and
    // now contains 150, 150.
    EXPECT_EQ(CTouchInput::Inst().HitTest({ 150, 150 }), b);
    TRetained<CButton> loose(new CButton());
    EXPECT_FALSE(CTouchInput::Inst().Click(loose.Get()));
}

TEST_F(TouchInputTest, ChildrenOfAScrollViewAreReachedOnlyInsideIt)
{
    auto* scroll = Place<CScrollView>(m_Scene.Get(), 0, 0, 100, 100);
    scroll->SetInnerContainerSize({ 100, 400 });
    // At the bottom the inner container sits at 0, so a child's y is also its height in the view:
    // 10 to 60 is within the visible 0 to 100, 300 to 350 is not.
    scroll->JumpToBottom();
    auto* inside = Place<CButton>(scroll, 0, 10, 50, 50);
    auto* outside = Place<CButton>(scroll, 0, 300, 50, 50);
    EXPECT_TRUE(CTouchInput::Inst().Click(inside));
    EXPECT_FALSE(CTouchInput::Inst().Click(outside));
}

TEST_F(TouchInputTest, TheWheelScrollsAViewBetweenItsEndsUnlessItIsHiddenOrCovered)
{
    // A 100-high view of 400 in a frame that takes touches: its inner container lies
    // from -300 (the top) to 0.
    auto* frame = Place<CPanel>(m_Scene.Get(), 0, 0, 100, 100);
    frame->SetTouchEnabled(true);
    auto* scroll = Place<CScrollView>(frame, 0, 0, 100, 100);
    scroll->SetInnerContainerSize({ 100, 400 });
    auto* row = Place<CButton>(scroll, 0, 0, 100, 400);
    struct SCase
    {
        float Distance;
        float InnerY;
    };
    // Over its own row the wheel is the view's; past either end it stops there.
    const SCase cases[] = { { 120, -180 }, { 500, 0 }, { -50, -50 }, { -1000, -300 } };
    // Each case goes on from where the last one ended: -300 + 120 = -180, then 320 is cut to 0,
    // then -50, then -1050 is cut to -300.
    for (const SCase& c : cases) {
        EXPECT_TRUE(CTouchInput::Inst().Wheel(scroll, c.Distance)) << c.Distance;
        EXPECT_EQ(scroll->GetInnerContainer()->GetPositionY(), c.InnerY) << c.Distance;
    }
    // Where its row takes no touches the frame does, and the wheel is still the view's.
    row->SetTouchEnabled(false);
    // From -300, where the cases ended, 100 leads to -200.
    EXPECT_TRUE(CTouchInput::Inst().Wheel(scroll, 100));
    EXPECT_EQ(scroll->GetInnerContainer()->GetPositionY(), -200);

    auto* dialog = Place<CPanel>(m_Scene.Get(), 0, 0, 640, 1136);
    dialog->SetTouchEnabled(true);
    // The dialog covers the view, so the wheel is refused and the container stays at -200.
    EXPECT_FALSE(CTouchInput::Inst().Wheel(scroll, 100));
    // The dialog is hidden too, so that the refusal below can only come from the view itself being
    // hidden.
    dialog->SetVisible(false);
    scroll->SetVisible(false);
    EXPECT_FALSE(CTouchInput::Inst().Wheel(scroll, 100));
    EXPECT_EQ(scroll->GetInnerContainer()->GetPositionY(), -200);

    // A horizontal view: positive toward its right end.
    auto* strip = Place<CScrollView>(m_Scene.Get(), 200, 0, 100, 100);
    strip->SetDirection(EScrollDirection::Horizontal);
    strip->SetInnerContainerSize({ 300, 100 });
    // The inner container runs from 0 to 100 - 300 = -200. The first turn leads to -150, the
    // second would reach -300 and is cut to -200.
    EXPECT_TRUE(CTouchInput::Inst().Wheel(strip, 150));
    EXPECT_EQ(strip->GetInnerContainer()->GetPositionX(), -150);
    EXPECT_TRUE(CTouchInput::Inst().Wheel(strip, 150));
    EXPECT_EQ(strip->GetInnerContainer()->GetPositionX(), -200);
}

TEST_F(TouchInputTest, PhasesReachTheWidgetHitFirstAndAClickNeedsTheEndInside)
{
    auto* button = Place<CButton>(m_Scene.Get(), 0, 0, 100, 100);
    std::vector<std::string> seen;
    button->AddTouchEventListener([&](CWidget*, ETouchPhase p) { seen.push_back(std::to_string(int(p))); });
    button->AddClickEventListener([&](CWidget*) { seen.push_back("click"); });
    CTouchInput::Inst().Begin({ 10, 10 });
    // The finger is now outside, but the button it began on still gets the move and the end; only
    // the click is left out.
    CTouchInput::Inst().Move({ 300, 300 });
    CTouchInput::Inst().End({ 300, 300 });
    CTouchInput::Inst().Tap({ 10, 10 });
    CTouchInput::Inst().Begin({ 10, 10 });
    CTouchInput::Inst().Cancel();
    // The groups are "0 1 2" for the drag out, "0 2 click" for the tap and "0 3" for the cancelled
    // touch. The click comes after the ended phase.
    EXPECT_EQ(seen, (std::vector<std::string> { "0", "1", "2", "0", "2", "click", "0", "3" }));
}

TEST_F(TouchInputTest, AHandlerMayCloseTheDialogItsButtonIsOn)
{
    const size_t before = TLiveCount<CWidget>::Live();
    auto* dialog = Place<CPanel>(m_Scene.Get(), 0, 0, 640, 1136);
    auto* close = Place<CButton>(dialog, 10, 10, 50, 50);
    bool clickedAfterClosing = false;
    // The scene is the dialog's only holder, so this removal ends the dialog and the button whose
    // handler is running. The touch code has to keep the button alive until the handler returns,
    // and then leave the click out.
    close->AddTouchEventListener([dialog](CWidget*, ETouchPhase p) {
        if (p == ETouchPhase::Ended)
            dialog->RemoveFromParent();
    });
    close->AddClickEventListener([&](CWidget*) { clickedAfterClosing = true; });
    EXPECT_TRUE(CTouchInput::Inst().Click(close));
    EXPECT_FALSE(clickedAfterClosing);
    // Equal counts mean that nothing still holds the dialog or its button once the touch is over.
    EXPECT_EQ(TLiveCount<CWidget>::Live(), before);

    // The usual close button: its click removes the dialog.
    auto* again = Place<CPanel>(m_Scene.Get(), 0, 0, 640, 1136);
    auto* box = Place<CCheckBox>(again, 10, 10, 50, 50);
    // Here the removal comes one step later, in the click. The check box still has its own event
    // to send, so it must outlive its removal until that is done.
    box->AddClickEventListener([again](CWidget*) { again->RemoveFromParent(); });
    bool told = false;
    box->AddEventListener([&](CCheckBox*, ECheckBoxEvent) { told = true; });
    EXPECT_TRUE(CTouchInput::Inst().Click(box));
    EXPECT_TRUE(told);
    EXPECT_EQ(TLiveCount<CWidget>::Live(), before);
}

} // namespace
