// A page view turns on a swipe of more than a quarter of its width, never on one of
// exactly a quarter.
#include "SceneFixture.h"

#include "engine/CPageView.h"
#include "engine/CTouchInput.h"

#include <gtest/gtest.h>

namespace {

using PageViewSwipeTest = SceneFixture;

TEST_F(PageViewSwipeTest, OnlyASwipeBeyondAQuarterOfTheWidthTurnsThePage)
{
    struct SCase
    {
        float dx;
        size_t page; // from page 1 of three, 400 wide: a quarter is 100
    };
    const SCase cases[] = {
        { -100.0f, 1 },
        { -100.5f, 2 },
        { 100.0f, 1 },
        { 100.5f, 0 },
        { -99.0f, 1 },
    };
    for (const SCase& c : cases) {
        auto* pages = Place<CPageView>(m_Scene.Get(), 0, 0, 400, 300);
        for (int i = 0; i < 3; ++i)
            pages->AddPage(new CPanel());
        pages->ScrollToPage(1);
        int turns = 0;
        pages->AddEventListener([&](CPageView*, EPageViewEvent) { ++turns; });
        CTouchInput::Inst().Begin({ 200, 150 });
        CTouchInput::Inst().End({ 200 + c.dx, 150 });
        EXPECT_EQ(pages->GetCurrentPageIndex(), c.page) << c.dx;
        EXPECT_EQ(turns, c.page == 1 ? 0 : 1) << c.dx;
        pages->RemoveFromParent();
    }
}

} // namespace
