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
    AddOwnChild(m_pInner, 0);
}

void CScrollView::SetInnerContainerSize(const SSize& size)
{
    const SSize& view = GetContentSize();
    const SSize fitted { std::max(size.width, view.width), std::max(size.height, view.height) };
    m_pInner->SetContentSize(fitted);
    m_pInner->DoLayout();
    JumpToTop();
}

void CScrollView::SetContentSize(const SSize& size)
{
    CWidget::SetContentSize(size);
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

void CScrollView::JumpToLeft()
{
    m_pInner->SetPositionX(0.0f);
}

void CScrollView::JumpToRight()
{
    m_pInner->SetPositionX(GetContentSize().width - m_pInner->GetContentSize().width);
}

void CScrollView::setLoadContext(ILoadContext* ctx)
{
    CWidget::setLoadContext(ctx);
    m_pInner->setLoadContext(ctx);
}
