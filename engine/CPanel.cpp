/*
 * Stacks children by their scaled sizes. A new type or margin lays out at once, while a change of
 * children waits if a hold is in force. Holds are counted on the panel, so nested ones end in one
 * layout pass.
 */
#include "engine/CPanel.h"

#include <cmath>

namespace {

float ScaledWidth(const CSceneNode* n)
{
    // A negative scale mirrors the node, which still takes up the same room.
    return n->GetContentSize().width * std::fabs(n->GetScaleX());
}

float ScaledHeight(const CSceneNode* n)
{
    return n->GetContentSize().height * std::fabs(n->GetScaleY());
}

} // namespace

void CPanel::SetLayoutType(ELayoutType type)
{
    m_LayoutType = type;
    DoLayout();
}

void CPanel::SetItemsMargin(float margin)
{
    // An infinite or NaN margin would spoil the position of each child after the first.
    m_fMargin = std::isfinite(margin) ? margin : 0.0f;
    DoLayout();
}

void CPanel::OnChildrenChanged()
{
    if (m_nLayoutHolds == 0)
        DoLayout();
}

float CPanel::GetStackExtent() const
{
    if (m_LayoutType == ELayoutType::Absolute)
        return 0.0f;
    float extent = 0.0f;
    const std::vector<CSceneNode*>& children = GetChildren();
    for (const CSceneNode* child : children)
        extent += m_LayoutType == ELayoutType::Vertical ? ScaledHeight(child) : ScaledWidth(child);
    // With no children, size() - 1 would wrap to a huge number.
    if (!children.empty())
        extent += m_fMargin * static_cast<float>(children.size() - 1);
    return extent;
}

void CPanel::DoLayout()
{
    if (m_LayoutType == ELayoutType::Absolute)
        return;
    const SSize& size = GetContentSize();
    float offset = 0.0f;
    for (CSceneNode* child : GetChildren()) {
        const float w = ScaledWidth(child);
        const float h = ScaledHeight(child);
        const SPoint& a = child->GetAnchorPoint();
        if (m_LayoutType == ELayoutType::Vertical) {
            // SetPosition places the anchor, not the corner: in a panel 100 high, a first child 20
            // high with anchor y 0.5 gets y = 100 - 0 - 20 + 10 = 90 and covers 80 to 100.
            child->SetPosition(a.x * w, size.height - offset - h + a.y * h);
            offset += h + m_fMargin;
        } else {
            child->SetPosition(offset + a.x * w, size.height - h + a.y * h);
            offset += w + m_fMargin;
        }
    }
}

CHeldLayout::CHeldLayout(CPanel* panel)
    : m_pPanel(panel)
{
    if (m_pPanel)
        ++m_pPanel->m_nLayoutHolds;
}

CHeldLayout::~CHeldLayout()
{
    // The panel is held by a plain pointer, so it must outlive the hold.
    if (m_pPanel && --m_pPanel->m_nLayoutHolds == 0)
        m_pPanel->DoLayout();
}
