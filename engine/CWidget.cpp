/*
 * Touch calls end in the two listeners: each phase goes through FireTouch, and an ended touch may
 * go on to OnClicked and FireClick. Percent values are stored at once but turned into size and
 * position only against a parent, so those set on a detached widget wait for OnAddedToParent.
 */
#include "engine/CWidget.h"

CWidget::CWidget() = default;

CWidget::CWidget(const CWidget& other)
    : CSceneNode(other)
    , TLiveCount<CWidget>(other)
    , m_bTouchEnabled(other.m_bTouchEnabled)
    , m_bEnabled(other.m_bEnabled)
    , m_bBright(other.m_bBright)
    , m_Click(other.m_Click)
    , m_Touch(other.m_Touch)
    , m_SizeType(other.m_SizeType)
    , m_SizePercent(other.m_SizePercent)
    , m_PositionType(other.m_PositionType)
    , m_PositionPercent(other.m_PositionPercent)
    , m_bIgnoreContentAdapt(other.m_bIgnoreContentAdapt)
{
    // The copy gets a component of its own, built with the copy as its owner.
    if (other.m_pLayout)
        m_pLayout = std::make_unique<CLayoutComponent>(this, *other.m_pLayout);
}

void CWidget::SetSizePercent(const SPoint& percent)
{
    m_SizePercent = percent;
    if (m_pLayout)
        m_SizeType = ESizeType::Percent;
    // In absolute mode the percent is only remembered.
    if (m_SizeType == ESizeType::Percent)
        UpdateSizeAndPosition();
}

void CWidget::SetPositionPercent(const SPoint& percent)
{
    m_PositionPercent = percent;
    if (m_pLayout)
        m_PositionType = EPositionType::Percent;
    if (m_PositionType == EPositionType::Percent)
        UpdateSizeAndPosition();
}

void CWidget::UpdateSizeAndPosition()
{
    const CSceneNode* parent = GetParent();
    if (!parent)
        return;
    const SSize& area = parent->GetContentSize();
    // In a parent of 800 by 600, percents of 0.5 and 0.25 give 400 by 150. A widget that follows
    // its content keeps its size here, yet its percent position still applies.
    if (m_SizeType == ESizeType::Percent && !m_bIgnoreContentAdapt)
        SetContentSize({ area.width * m_SizePercent.x, area.height * m_SizePercent.y });
    if (m_PositionType == EPositionType::Percent)
        SetPosition(area.width * m_PositionPercent.x, area.height * m_PositionPercent.y);
}

void CWidget::SetIgnoreContentAdapt(bool ignore)
{
    m_bIgnoreContentAdapt = ignore;
    // Switching it off leaves the current size until something sets another.
    if (ignore)
        SetContentSize(GetNaturalSize());
}

void CWidget::SetLayoutComponentEnabled(bool enabled)
{
    if (!enabled)
        m_pLayout.reset();
    else if (!m_pLayout)
        m_pLayout = std::make_unique<CLayoutComponent>(this);
}

CLayoutComponent* CWidget::GetComponent(const std::string& name) const
{
    return name == CLayoutComponent::NAME ? m_pLayout.get() : nullptr;
}

void CWidget::OnAddedToParent()
{
    UpdateSizeAndPosition();
}

bool CWidget::ContainsWorldPoint(const SPoint& world) const
{
    SPoint local;
    if (!ToLocal(world, local))
        return false;
    const SSize& size = GetContentSize();
    // All four edges count as inside, so widgets that share a border both contain its points.
    return local.x >= 0.0f && local.y >= 0.0f && local.x <= size.width && local.y <= size.height;
}

void CWidget::FireTouch(ETouchPhase phase)
{
    if (TouchListener listener = m_Touch)
        listener(this, phase);
}

void CWidget::FireClick()
{
    // Called through a copy, so a handler that sets a new click listener does not destroy the
    // function it is running in.
    if (ClickListener listener = m_Click)
        listener(this);
}

void CWidget::OnTouchBegan(const SPoint&)
{
    FireTouch(ETouchPhase::Began);
}

void CWidget::OnTouchMoved(const SPoint&)
{
    FireTouch(ETouchPhase::Moved);
}

void CWidget::OnTouchEnded(const SPoint& world)
{
    // The listener hears Ended even when the touch was released outside. The conditions for a
    // click are read afterwards, so a listener that disables the widget also prevents the click.
    FireTouch(ETouchPhase::Ended);
    // A touch handler that closed the widget's screen ends the touch there.
    if (IsRunning() && IsEnabled() && ContainsWorldPoint(world))
        OnClicked();
}

void CWidget::OnTouchCancelled()
{
    FireTouch(ETouchPhase::Cancelled);
}

void CWidget::OnClicked()
{
    FireClick();
}
