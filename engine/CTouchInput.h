#pragma once
// Touches on the running scene. A touch goes to the topmost visible widget that is
// touch-enabled and enabled and whose rectangle holds the point, searching from
// the last drawn down; so a touch-enabled panel over the whole screen (a modal
// dialog) takes every touch meant for what lies beneath. Children of a clipping
// widget (scroll, list and page views) are reached only inside it. Main thread only.
#include "engine/CWidget.h"
#include "engine/TRetained.h"

class CScrollView;

class CTouchInput
{
public:
    static CTouchInput& Inst();

    // The widget a touch at that point would reach, or null.
    CWidget* HitTest(const SPoint& world) const;
    // A touch in phases; the widget hit by Begin receives the rest. Returns it.
    CWidget* Begin(const SPoint& world);
    void Move(const SPoint& world);
    void End(const SPoint& world);
    void Cancel();
    // Began and ended at the point; returns the widget that received it.
    CWidget* Tap(const SPoint& world);
    // Taps the centre of the widget; false (and nothing happens) when the touch
    // would reach another widget or none, e.g. because a dialog covers it.
    bool Click(CWidget* widget);
    // Turns the wheel over the centre of the view by distance (CScrollView::ScrollBy);
    // false (and nothing happens) when the view is not shown whole or a touch there
    // would reach a widget outside it, e.g. a dialog over it.
    bool Wheel(CScrollView* view, float distance);
    // Whether hit, what a touch at the view's centre reaches, keeps the wheel from it:
    // a widget neither in the view nor holding it, drawn over it.
    static bool WheelCovered(const CScrollView* view, const CWidget* hit);

private:
    CTouchInput() = default;

    TRetained<CWidget> m_Touched;
};
