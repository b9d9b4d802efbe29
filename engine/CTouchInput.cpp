/*
 * Hit testing is a depth-first walk of the running scene, and the widget it finds is held in
 * m_Touched from Begin until End or Cancel lets it go. Move and End do no hit test of their own,
 * so a touch that slides off the widget still reports to it. Tap, Click and Wheel rest on the same
 * walk.
 */
#include "engine/CTouchInput.h"

#include "engine/CFrameDriver.h"
#include "engine/CScrollView.h"

namespace {

CWidget* Visit(CSceneNode* node, const SPoint& world)
{
    if (!node->IsVisible())
        return nullptr;
    auto* widget = dynamic_cast<CWidget*>(node);
    // Tested before the children, so a clipping widget missed by the point shuts off its whole
    // subtree. Under other nodes, children that stick out of the parent's rectangle can still be
    // hit.
    if (widget && widget->ClipsChildren() && !widget->ContainsWorldPoint(world))
        return nullptr;
    const std::vector<CSceneNode*> order = node->GetChildrenInDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (CWidget* hit = Visit(*it, world))
            return hit;
    // Reached only when no descendant took the point, so a child wins over its parent.
    if (widget && widget->IsTouchEnabled() && widget->IsEnabled() && widget->ContainsWorldPoint(world))
        return widget;
    return nullptr;
}

} // namespace

bool CTouchInput::WheelCovered(const CScrollView* view, const CWidget* hit)
{
    // The wheel goes to the deepest scroll view under the pointer: the view, when what
    // takes the touch there is the view, a row of it, or a frame it lies in.
    if (!hit)
        return false;
    for (const CSceneNode* node = hit; node; node = node->GetParent())
        if (node == view)
            return false;
    for (const CSceneNode* node = view; node; node = node->GetParent())
        if (node == hit)
            return false;
    return true;
}

CTouchInput& CTouchInput::Inst()
{
    static CTouchInput* s_pInst = new CTouchInput();
    return *s_pInst;
}

CWidget* CTouchInput::HitTest(const SPoint& world) const
{
    CSceneNode* scene = CFrameDriver::Inst().GetRunningScene();
    return scene ? Visit(scene, world) : nullptr;
}

CWidget* CTouchInput::Begin(const SPoint& world)
{
    // A touch still in progress is cancelled first, so its widget is not left waiting for an end.
    Cancel();
    m_Touched = TRetained<CWidget>(HitTest(world));
    // Held during the call: a listener may close the dialog the widget is on.
    TRetained<CWidget> touched = m_Touched;
    if (touched)
        touched->OnTouchBegan(world);
    return touched.Get();
}

void CTouchInput::Move(const SPoint& world)
{
    TRetained<CWidget> touched = m_Touched;
    if (touched)
        touched->OnTouchMoved(world);
}

void CTouchInput::End(const SPoint& world)
{
    // Emptied before the callback, so a listener that calls Begin or Cancel does not send this
    // widget a second ending. The local handle keeps it alive meanwhile.
    TRetained<CWidget> touched = std::move(m_Touched);
    m_Touched.Reset();
    if (touched)
        touched->OnTouchEnded(world);
}

void CTouchInput::Cancel()
{
    TRetained<CWidget> touched = std::move(m_Touched);
    m_Touched.Reset();
    if (touched)
        touched->OnTouchCancelled();
}

CWidget* CTouchInput::Tap(const SPoint& world)
{
    TRetained<CWidget> touched(Begin(world));
    End(world);
    return touched.Get();
}

bool CTouchInput::Click(CWidget* widget)
{
    if (!widget || !widget->IsRunning())
        return false;
    const SSize& size = widget->GetContentSize();
    const SPoint centre = widget->ToWorld({ size.width * 0.5f, size.height * 0.5f });
    // A touch-enabled child lying over the centre also makes this fail.
    if (HitTest(centre) != widget)
        return false;
    Tap(centre);
    return true;
}

bool CTouchInput::Wheel(CScrollView* view, float distance)
{
    if (!view || !view->IsRunning())
        return false;
    // Hidden views need their own check: the hit test may find nothing there, and WheelCovered
    // takes a null hit as uncovered.
    for (const CSceneNode* node = view; node; node = node->GetParent())
        if (!node->IsVisible())
            return false;
    const SSize& size = view->GetContentSize();
    if (WheelCovered(view, HitTest(view->ToWorld({ size.width * 0.5f, size.height * 0.5f }))))
        return false;
    view->ScrollBy(distance);
    return true;
}
