/*
 * Keeps the inner container as long as the stack it holds: adding or removing an item ends in
 * RefreshView, which measures the stack and sizes the container along the layout's direction.
 */
#include "engine/CListView.h"

CListView::CListView()
{
    SetLayoutType(ELayoutType::Vertical);
}

void CListView::PushBackItem(CWidget* item)
{
    AddChild(item);
    RefreshView();
}

CWidget* CListView::GetItem(size_t index) const
{
    // Null also when the child at that index is not a CWidget.
    return dynamic_cast<CWidget*>(GetChildAt(index));
}

void CListView::RemoveItem(size_t index)
{
    if (CSceneNode* item = GetChildAt(index)) {
        RemoveChild(item, true);
        RefreshView();
    }
}

void CListView::RefreshView()
{
    const float extent = GetInnerContainer()->GetStackExtent();
    if (GetLayoutType() == ELayoutType::Horizontal)
        SetInnerContainerSize({ extent, GetContentSize().height });
    else
        SetInnerContainerSize({ GetContentSize().width, extent });
}
