// The main screen built from assets that lack the layout of one of its hidden dialogs:
// the screen is there without that dialog, and the frame made for the dialog goes
// with the screen like every other. Built after the loading parsed the layouts ahead,
// it parses none.
#include "app/CMainPanel.h"
#include "engine/CFileUtils.h"
#include "engine/CLayoutCache.h"
#include "engine/CLayoutLoader.h"
#include "support/ScreenFixture.h"
#include "support/TempDir.h"
#include "uikit/CUIFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct SMissingDialog
{
    const char* Layout;
    CSceneNode* (CMainPanel::*Dialog)() const;
    friend void PrintTo(const SMissingDialog& missing, std::ostream* out) { *out << missing.Layout; }
};

class MainScreenWithoutALayout : public ScreenFixture, public ::testing::WithParamInterface<SMissingDialog>
{
protected:
    // The shipped assets but the one layout, searched where the shipped ones were.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        const std::filesystem::path shipped = std::string(QV_SOURCE_DIR) + "/assets/";
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != GetParam().Layout)
                std::filesystem::create_symlink(entry.path(), m_Assets.Path() + entry.path().filename().string());
        std::vector<std::string> roots = CFileUtils::Inst().GetSearchRoots();
        for (std::string& root : roots)
            if (root == shipped.string())
                root = m_Assets.Path();
        CFileUtils::Inst().SetSearchRoots(roots);
    }

    CTempDir m_Assets;
};

using MainScreenFirstBuild = ScreenFixture;

TEST_F(MainScreenFirstBuild, AfterTheLayoutsWereParsedAheadParsesNone)
{
    CLayoutCache::Inst().Clear();
    EXPECT_GT(CLayoutLoader::PreparseAll(), 100u);
    // All kept, with room for as many again from updates: none goes before its use.
    EXPECT_LE(2 * CLayoutCache::Inst().GetBytes(), CLayoutCache::MAX_BYTES);
    const size_t parses = CLayoutCache::Inst().GetParses();
    ASSERT_NE(new CMainPanel(nullptr, m_Scene.Get()), nullptr);
    EXPECT_EQ(CLayoutCache::Inst().GetParses(), parses);
    m_Scene->RemoveAllChildren();
}

TEST_P(MainScreenWithoutALayout, IsBuiltWithoutThatDialogAndLeavesNoFrameBehind)
{
    const size_t frames = CUIFrame::Live();
    auto* main = new CMainPanel(nullptr, m_Scene.Get());
    ASSERT_EQ(CMainPanel::Inst(), main);
    EXPECT_EQ((main->*GetParam().Dialog)(), nullptr);
    EXPECT_NE(main->GetPage(0), nullptr);
    // Nothing to show it on: asked for anyway, nothing happens.
    main->ShowCommonBuy(nullptr, "Spend 30 diamonds?");
    main->ShowBlackPanel(0);
    m_Scene->RemoveAllChildren();
    EXPECT_EQ(CMainPanel::Inst(), nullptr);
    EXPECT_EQ(CUIFrame::Live(), frames);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, MainScreenWithoutALayout,
    ::testing::Values(
        SMissingDialog { "Layer7.csb", &CMainPanel::GetBuyDialog }, SMissingDialog { "black.csb", &CMainPanel::GetBlackPanel }),
    [](const ::testing::TestParamInfo<SMissingDialog>& info) { return info.index == 0 ? "Buy" : "Black"; });

} // namespace
