// The arena is a full-screen page over the main screen's bottom tabs and has no close
// button of its own: its buttons must leave every tab free, or the player cannot leave.
#include "engine/CFileUtils.h"
#include "engine/CLayoutLoader.h"
#include "engine/CSceneNode.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The widgets below node that take touches (the loaded root is not the page's root:
// the page takes its children under a root of its own).
void Touchable(const CSceneNode* node, std::vector<const CWidget*>& out)
{
    for (const CSceneNode* child : node->GetChildren()) {
        if (const auto* widget = dynamic_cast<const CWidget*>(child); widget && widget->IsTouchEnabled())
            out.push_back(widget);
        Touchable(child, out);
    }
}

TEST(ArenaLayout, NoButtonOfTheArenaCoversABottomTab)
{
    const std::vector<std::string> saved = CFileUtils::Inst().GetSearchRoots();
    CFileUtils::Inst().SetSearchRoots({ std::string(QV_SOURCE_DIR) + "/assets/" });
    TRetained<CSceneNode> main(CLayoutLoader::Load("MainScene.csb", nullptr));
    TRetained<CSceneNode> arena(CLayoutLoader::Load("jingjichang/jingjichangzhuye.csb", nullptr));
    CFileUtils::Inst().SetSearchRoots(saved);
    ASSERT_TRUE(main && arena);
    const CSceneNode* tabs = main->GetChildByName("Image_2");
    ASSERT_NE(tabs, nullptr);
    std::vector<const CWidget*> widgets;
    Touchable(arena.Get(), widgets);
    ASSERT_FALSE(widgets.empty());
    for (int tab = 0; tab < 6; ++tab) {
        const auto* button = dynamic_cast<const CWidget*>(tabs->GetChildByTag(tab));
        ASSERT_NE(button, nullptr) << tab;
        const SSize& size = button->GetContentSize();
        const SPoint centre = button->ToWorld({ size.width * 0.5f, size.height * 0.5f });
        for (const CWidget* widget : widgets)
            EXPECT_FALSE(widget->ContainsWorldPoint(centre)) << "tab " << tab << " lies under " << widget->GetName();
    }
}

} // namespace
