/*
 * Scrolls by moving an inner CPanel within clamped limits. Both constructors make that panel
 * through MakeInner, and a new size for the view or the panel refits the panel, lays it out and
 * returns to the top.
 */
#include "engine/CScrollView.h"

#include <algorithm>

CScrollView::CScrollView()
{
    MakeInner();
}

CScrollView::CScrollView(const CScrollView& other)
    : CWidget(other)
    , TLiveCount<CScrollView>(other)
    , m_Direction(other.m_Direction)
{
    MakeInner();
    m_pInner->SetLayoutType(other.m_pInner->GetLayoutType());
    m_pInner->SetItemsMargin(other.m_pInner->GetItemsMargin());
    m_pInner->SetContentSize(other.m_pInner->GetContentSize());
    m_pInner->SetPosition(other.m_pInner->GetPosition());
}

void CScrollView::MakeInner()
{
    m_pInner = new CPanel();
    m_pInner->SetContentSize(GetContentSize());
    // AddChild would go to the content holder, which is this panel itself.
    AddOwnChild(m_pInner, 0);
}

void CScrollView::SetInnerContainerSize(const SSize& size)
{
    const SSize& view = GetContentSize();
    // A view of 300 x 200 asked for 100 x 500 gets a panel of 300 x 500, and JumpToTop then sets y
    // to 200 - 500 = -300.
    const SSize fitted { std::max(size.width, view.width), std::max(size.height, view.height) };
    m_pInner->SetContentSize(fitted);
    m_pInner->DoLayout();
    JumpToTop();
}

void CScrollView::SetContentSize(const SSize& size)
{
    CWidget::SetContentSize(size);
    // Passing the panel's own size lets it grow with the view, but it does not shrink back.
    if (m_pInner)
        SetInnerContainerSize(m_pInner->GetContentSize());
}

void CScrollView::JumpToTop()
{
    m_pInner->SetPositionY(GetContentSize().height - m_pInner->GetContentSize().height);
}

void CScrollView::JumpToBottom()
{
    m_pInner->SetPositionY(0.0f);
}

void CScrollView::ScrollBy(float distance)
{
    const SSize& view = GetContentSize();
    const SSize& inner = m_pInner->GetContentSize();
    // The inner container lies between its far end (view minus inner) and 0.
    if (m_Direction == EScrollDirection::Horizontal) {
        const float left = m_pInner->GetPositionX() - distance;
        m_pInner->SetPositionX(std::min(0.0f, std::max(view.width - inner.width, left)));
        return;
    }
    const float bottom = m_pInner->GetPositionY() + distance;
    // With a view height of 200 and an inner height of 500, y stays within -300 to 0: from -50, a
    // distance of 80 gives 30, cut to 0.
    m_pInner->SetPositionY(std::min(0.0f, std::max(view.height - inner.height, bottom)));
}

void CScrollView::setLoadContext(ILoadContext* ctx)
{
    CWidget::setLoadContext(ctx);
    m_pInner->setLoadContext(ctx);
}
