#pragma once
// A layout container ("Panel_x"). With a stacked layout type it places its
// children one after the other in the order they were added: vertical from its top
// edge down, horizontal from its left edge rightwards; each child keeps its anchor.
// The stack is redone whenever a child comes or goes, and on DoLayout; while the layout
// is held (CHeldLayout), only once the hold ends.
#include "engine/CWidget.h"

enum class ELayoutType
{
    Absolute,
    Vertical,
    Horizontal,
};

class CPanel : public CWidget, public TLiveCount<CPanel>
{
public:
    CPanel() = default;

    void SetLayoutType(ELayoutType type);
    ELayoutType GetLayoutType() const { return m_LayoutType; }
    // Space between stacked children.
    void SetItemsMargin(float margin);
    float GetItemsMargin() const { return m_fMargin; }
    void DoLayout();
    // The extent of the stacked children: the sum of their heights (vertical) or
    // widths (horizontal) with the margins between them; 0 for Absolute.
    float GetStackExtent() const;

protected:
    CSceneNode* CloneSelf() const override { return new CPanel(*this); }
    void OnChildrenChanged() override;

private:
    friend class CHeldLayout;

    ELayoutType m_LayoutType = ELayoutType::Absolute;
    float m_fMargin = 0.0f;
    // The holds in force; a hold lives within one call, never across a clone.
    int m_nLayoutHolds = 0;
};

// Holds a panel's layout for a scope: children added or removed meanwhile are stacked
// once, when the last hold ends, not once for each (a list given thousands of rows in
// one refresh would take time in their square). A null panel holds nothing.
class CHeldLayout
{
public:
    explicit CHeldLayout(CPanel* panel);
    ~CHeldLayout();
    CHeldLayout(const CHeldLayout&) = delete;
    CHeldLayout& operator=(const CHeldLayout&) = delete;

private:
    CPanel* m_pPanel;
};
