#pragma once
// A list: a scroll view whose items stack in the order they were added, with the
// inner container sized to hold them all. Removing an item closes the gap.
#include "engine/CScrollView.h"

class CListView : public CScrollView, public TLiveCount<CListView>
{
public:
    CListView();

    void PushBackItem(CWidget* item);
    // Null beyond the last item.
    CWidget* GetItem(size_t index) const;
    size_t GetItemCount() const { return GetChildrenCount(); }
    void RemoveItem(size_t index);
    // Re-stacks the items and fits the inner container to them.
    void RefreshView();

protected:
    CSceneNode* CloneSelf() const override { return new CListView(*this); }
};
