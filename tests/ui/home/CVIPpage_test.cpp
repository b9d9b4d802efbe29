/*
 * Checks the pager that shows one text per VIP level: opening it from the VIP page, turning it
 * with its two buttons, closing it and leaving it for the store. A page's text is read from its
 * level's file when that page is reached, so the label of an unreached page stays empty and a
 * changed file shows on the next visit. The store page and the VIP page are built before each
 * test, and the pager is then fetched through its Inst.
 */
#include "ui/home/CVIPpage.h"

#include "HomeFixture.h"

#include "CommonFile/FileContent.h"
#include "uikit/FindChild.h"
#include "engine/CFileUtils.h"
#include "engine/CPageView.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "support/TempDir.h"
#include "ui/home/CVip.h"
#include "ui/store/CStorePage.h"

#include <vector>

namespace {

class VipPagerTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        m_pStore = Build<CStorePage>();
        m_pVip = Build<CVip>();
        m_pMain->ShowFullScreenPage(m_pVip);
        // The pager is not built here; it must exist once the pages above do. If it does not, the
        // assertion keeps the test body from running.
        m_pPager = CVIPpage::Inst();
        ASSERT_NE(m_pPager, nullptr);
        TakeClickSounds();
    }

    CWidget* Button(const char* path) const
    {
        return FindChild<CWidget>(m_pPager->GetNode(), (std::string("Image_1:Image_10:") + path).c_str());
    }
    CWidget* Previous() const { return Button("Image_5:xinxidi:Button_4"); }
    CWidget* Next() const { return Button("Image_5:xinxidi:Button_4_0"); }
    size_t Page() const { return Find<CPageView>(m_pPager, "Image_1:Image_10:Image_5:xinxidi:PageView_1")->GetCurrentPageIndex(); }

    // Levels count from 1 and pages from 0, so page 13 shows the file of level 14. The text is
    // taken up to the first zero byte.
    static std::string FileText(int level)
    {
        std::vector<char> text;
        GetFileContent(text, ("config/VIP" + std::to_string(level) + "xiangqing.txt").c_str(), true);
        return text.data();
    }

    CStorePage* m_pStore = nullptr;
    CVip* m_pVip = nullptr;
    CVIPpage* m_pPager = nullptr;
};

TEST_F(VipPagerTest, TheButtonsTurnWithinTheFifteenLevelsAndFillThePageTheyReach)
{
    EXPECT_FALSE(m_pPager->GetNode()->IsVisible());
    ASSERT_TRUE(Click(FindChild<CWidget>(m_pVip->GetNode(), "Panel_1:Button_1_0")));
    // One sound: the VIP page's; the pager's own buttons play none.
    EXPECT_EQ(TakeClickSounds(), 1);
    ASSERT_TRUE(m_pPager->GetNode()->IsVisible());
    ASSERT_EQ(Find<CPageView>(m_pPager, "Image_1:Image_10:Image_5:xinxidi:PageView_1")->GetPageCount(), 15u);
    EXPECT_EQ(m_pPager->GetLabel(0)->GetString(), FileText(1));
    // Pages not yet reached keep their layout's text.
    EXPECT_EQ(m_pPager->GetLabel(1)->GetString(), "");

    // On the first page there is nothing to go back to, so the click is taken but the page stays.
    // The same holds for Next on page 14.
    ASSERT_TRUE(Click(Previous()));
    EXPECT_EQ(Page(), 0u);
    for (size_t page = 1; page <= 14; ++page) {
        ASSERT_TRUE(Click(Next())) << page;
        EXPECT_EQ(Page(), page);
        EXPECT_EQ(
            m_pPager->GetLabel(static_cast<int>(page))->GetString(), FileText(static_cast<int>(page) + 1));
    }
    ASSERT_TRUE(Click(Next()));
    EXPECT_EQ(Page(), 14u);
    ASSERT_TRUE(Click(Previous()));
    EXPECT_EQ(Page(), 13u);
    // Covers all 17 clicks on the two turning buttons: 15 forward and 2 back.
    EXPECT_EQ(TakeClickSounds(), 0);

    // Closed and opened again, it is where it was.
    ASSERT_TRUE(Click(Button("Button_2")));
    EXPECT_FALSE(m_pPager->GetNode()->IsVisible());
    m_pVip->ShowVIPpage(nullptr);
    EXPECT_EQ(Page(), 13u);
}

TEST_F(VipPagerTest, ATextChangedWhileRunningShowsTheNextTimeItsPageIsReached)
{
    m_pVip->ShowVIPpage(nullptr);
    // A folder searched first stands for the asset changed under the running game.
    const CTempDir changed;
    // The search roots belong to a single shared object, so a copy is kept and put back at the end
    // for the tests that follow.
    const std::vector<std::string> roots = CFileUtils::Inst().GetSearchRoots();
    std::vector<std::string> searched = { changed.Path() };
    searched.insert(searched.end(), roots.begin(), roots.end());
    CFileUtils::Inst().SetSearchRoots(searched);
    // The three bytes in front are the UTF-8 byte order mark, which must not show in the label.
    // The hex escape ends only because N is no hex digit; a text starting with A to F or a digit
    // would be swallowed by it.
    changed.Write("config/VIP2xiangqing.txt", "\xEF\xBB\xBFNew privileges of VIP 2");
    ASSERT_TRUE(Click(Next()));
    EXPECT_EQ(m_pPager->GetLabel(1)->GetString(), "New privileges of VIP 2");
    changed.Write("config/VIP2xiangqing.txt", "");
    // The text is read only on arrival, so the page has to be left and reached again. An empty
    // file then clears the label instead of keeping the old text.
    ASSERT_TRUE(Click(Previous()));
    ASSERT_TRUE(Click(Next()));
    EXPECT_EQ(m_pPager->GetLabel(1)->GetString(), "");
    CFileUtils::Inst().SetSearchRoots(roots);
}

TEST_F(VipPagerTest, TheStoreButtonLeavesForTheStore)
{
    m_pVip->ShowVIPpage(nullptr);
    TakeClickSounds();
    ASSERT_TRUE(Click(Button("Image_5:Button_3")));
    // Unlike the turning buttons, this one makes a sound.
    EXPECT_EQ(TakeClickSounds(), 1);
    EXPECT_FALSE(m_pPager->GetNode()->IsVisible());
    EXPECT_EQ(m_pMain->GetCurPage(), m_pStore);
    EXPECT_TRUE(m_pMain->Backgrounds.empty());
}

} // namespace
