/*
 * Lays the pages out in a row around the current one, which sits at x = 0. A change of children
 * and a turn of the page both call PlacePages, which also pulls the current index back into range.
 * A swipe is judged on release, by the distance from where the touch began.
 */
#include "engine/CPageView.h"

CPageView::CPageView()
{
    SetTouchEnabled(true);
}

void CPageView::AddPage(CPanel* page)
{
    if (!page)
        return;
    page->SetContentSize(GetContentSize());
    page->SetAnchorPoint({ 0.0f, 0.0f });
    AddChild(page);
}

CPanel* CPageView::GetPage(size_t index) const
{
    return dynamic_cast<CPanel*>(GetChildAt(index));
}

void CPageView::PlacePages()
{
    const float width = GetContentSize().width;
    const std::vector<CSceneNode*>& pages = GetChildren();
    if (m_nCurrent >= pages.size())
        m_nCurrent = pages.empty() ? 0 : pages.size() - 1;
    // With width 100 and current page 1, pages 0, 1 and 2 land at -100, 0 and 100. The casts come
    // before the subtraction because an unsigned difference would wrap.
    for (size_t i = 0; i < pages.size(); ++i)
        pages[i]->SetPosition((static_cast<float>(i) - static_cast<float>(m_nCurrent)) * width, 0.0f);
}

void CPageView::ScrollToPage(size_t index)
{
    if (index >= GetPageCount())
        return;
    m_nCurrent = index;
    PlacePages();
    // Calls a copy, so the listener may replace itself while it runs.
    if (EventListener listener = m_Event)
        listener(this, EPageViewEvent::Turning);
}

void CPageView::OnTouchBegan(const SPoint& world)
{
    m_TouchStart = world;
    CWidget::OnTouchBegan(world);
}

void CPageView::OnTouchEnded(const SPoint& world)
{
    CWidget::OnTouchEnded(world);
    const float dx = world.x - m_TouchStart.x;
    const float quarter = GetContentSize().width * 0.25f;
    if (dx < -quarter && m_nCurrent + 1 < GetPageCount())
        ScrollToPage(m_nCurrent + 1);
    else if (dx > quarter && m_nCurrent > 0)
        ScrollToPage(m_nCurrent - 1);
}
