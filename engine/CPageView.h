#pragma once
// Pages side by side, one shown at a time, each the size of the view. Turning a
// page (ScrollToPage, or a swipe of more than a quarter of the width) tells the
// event listener. Pages outside the view cannot be touched.
#include "engine/CPanel.h"

#include <functional>

enum class EPageViewEvent
{
    Turning = 0,
};

class CPageView : public CWidget, public TLiveCount<CPageView>
{
public:
    using EventListener = std::function<void(CPageView*, EPageViewEvent)>;

    CPageView();

    void AddPage(CPanel* page);
    size_t GetPageCount() const { return GetChildrenCount(); }
    CPanel* GetPage(size_t index) const;
    size_t GetCurrentPageIndex() const { return m_nCurrent; }
    // An index beyond the last page is ignored.
    void ScrollToPage(size_t index);
    void AddEventListener(EventListener listener) { m_Event = std::move(listener); }

    bool ClipsChildren() const override { return true; }
    void OnTouchBegan(const SPoint& world) override;
    void OnTouchEnded(const SPoint& world) override;

protected:
    CSceneNode* CloneSelf() const override { return new CPageView(*this); }
    void OnChildrenChanged() override { PlacePages(); }

private:
    void PlacePages();

    size_t m_nCurrent = 0;
    SPoint m_TouchStart;
    EventListener m_Event;
};
