/*
 * Turns stored margins into the owner's position, one axis at a time, using the parent's size and
 * the owner's own size and anchor. The result is not tracked, so a later change of size needs
 * another refresh.
 */
#include "engine/CLayoutComponent.h"

#include "engine/CWidget.h"

void CLayoutComponent::RefreshHorizontalMargin()
{
    const CSceneNode* parent = m_pOwner->GetParent();
    if (!parent)
        return;
    const float width = m_pOwner->GetContentSize().width;
    const float anchor = m_pOwner->GetAnchorPoint().x;
    // With anchor 0.5 and width 100, a left margin of 10 gives x = 60; a right margin of 10 in a
    // parent 640 wide gives 580.
    if (m_Left)
        m_pOwner->SetPositionX(*m_Left + anchor * width);
    else if (m_Right)
        m_pOwner->SetPositionX(parent->GetContentSize().width - *m_Right - (1.0f - anchor) * width);
}

void CLayoutComponent::RefreshVerticalMargin()
{
    const CSceneNode* parent = m_pOwner->GetParent();
    if (!parent)
        return;
    const float height = m_pOwner->GetContentSize().height;
    const float anchor = m_pOwner->GetAnchorPoint().y;
    if (m_Bottom)
        m_pOwner->SetPositionY(*m_Bottom + anchor * height);
    else if (m_Top)
        m_pOwner->SetPositionY(parent->GetContentSize().height - *m_Top - (1.0f - anchor) * height);
}
