#pragma once
// A scrolling view. Its children live in an inner container (GetChildren and
// AddChild use it), at least as large as the view. The inner container's position
// is the scroll state: y = view height - inner height shows the top (jump to top),
// y = 0 shows the bottom, so an inner y of 0 or more means "at the bottom".
// Children outside the view cannot be touched.
#include "engine/CPanel.h"

enum class EScrollDirection
{
    Vertical,
    Horizontal,
    Both,
};

class CScrollView : public CWidget, public TLiveCount<CScrollView>
{
public:
    CScrollView();

    CPanel* GetInnerContainer() const { return m_pInner; }
    // Kept at least the view's size; the top edge stays in view.
    void SetInnerContainerSize(const SSize& size);
    const SSize& GetInnerContainerSize() const { return m_pInner->GetContentSize(); }
    void SetDirection(EScrollDirection direction) { m_Direction = direction; }
    EScrollDirection GetDirection() const { return m_Direction; }
    void SetLayoutType(ELayoutType type) { m_pInner->SetLayoutType(type); }
    ELayoutType GetLayoutType() const { return m_pInner->GetLayoutType(); }
    void JumpToTop();
    void JumpToBottom();
    // Moves the view along its direction (vertical for both) by distance, as a wheel
    // does: positive toward the bottom or the right end, stopping at either end.
    void ScrollBy(float distance);

    void SetContentSize(const SSize& size) override;
    void setLoadContext(ILoadContext* ctx) override;
    bool ClipsChildren() const override { return true; }

protected:
    CScrollView(const CScrollView& other);
    CSceneNode* CloneSelf() const override { return new CScrollView(*this); }
    CSceneNode* GetContentHolder() override { return m_pInner; }
    const CSceneNode* GetContentHolder() const override { return m_pInner; }

private:
    void MakeInner();

    CPanel* m_pInner = nullptr;
    EScrollDirection m_Direction = EScrollDirection::Vertical;
};
