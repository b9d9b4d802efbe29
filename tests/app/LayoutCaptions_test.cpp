// What the tree action prints should read like the screen: our layouts give every
// number of the attribute and statistics panels a caption on its line, to its left,
// and every tab box a title.
#include "engine/CCheckBox.h"
#include "engine/CFileUtils.h"
#include "engine/CLayoutLoader.h"
#include "engine/CSceneNode.h"
#include "engine/CTextLabel.h"
#include "engine/TRetained.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Loads shipped layouts from the source tree's assets and checks their labels without drawing a
// frame. Both tests go the same way: Load builds the node tree, Named finds a panel or a tab box
// in it by name, and HasLetter decides whether a label's text counts as words. Search roots are
// state shared by the whole process, so Load puts the former ones back before it returns. The
// nodes found are plain pointers into the tree, valid while the test holds the retained root.
TRetained<CSceneNode> Load(const char* file)
{
    const std::vector<std::string> saved = CFileUtils::Inst().GetSearchRoots();
    CFileUtils::Inst().SetSearchRoots({ std::string(QV_SOURCE_DIR) + "/assets/" });
    TRetained<CSceneNode> root(CLayoutLoader::Load(file, nullptr));
    CFileUtils::Inst().SetSearchRoots(saved);
    return root;
}

// The first node of that name below node, depth first.
const CSceneNode* Named(const CSceneNode* node, const std::string& name)
{
    for (const CSceneNode* child : node->GetChildren()) {
        if (child->GetName() == name)
            return child;
        // A child's whole subtree is searched before its next sibling, so a nested match wins over
        // a later one higher up. The starting node itself is not compared.
        if (const CSceneNode* found = Named(child, name))
            return found;
    }
    return nullptr;
}

bool HasLetter(const std::string& text)
{
    // The cast matters because a negative char passed to isalpha is undefined. "12/30" and an
    // empty text hold no letter, "Lv 5" does.
    for (char c : text)
        if (std::isalpha(static_cast<unsigned char>(c)))
            return true;
    return false;
}

// Every label below node that holds no words (a number, or empty until filled) with the
// labels that caption it: a worded sibling on its line, to its left.
void ExpectCaptioned(const CSceneNode* node, const std::string& where, int& numbers)
{
    for (const CSceneNode* child : node->GetChildren()) {
        // Descending first also reaches labels nested in images or in other labels, which are then
        // matched against their own siblings.
        ExpectCaptioned(child, where, numbers);
        const auto* label = dynamic_cast<const CTextLabel*>(child);
        if (!label || HasLetter(label->GetString()))
            continue;
        ++numbers;
        bool captioned = false;
        // The label meets itself here too, but without a letter it cannot pass as its own caption.
        for (const CSceneNode* sibling : node->GetChildren()) {
            const auto* caption = dynamic_cast<const CTextLabel*>(sibling);
            // Heights may differ by less than one unit: a caption at y 100.5 serves a number at y
            // 100, one at y 101 does not.
            captioned = captioned
                || (caption && HasLetter(caption->GetString())
                    && std::fabs(caption->GetPosition().y - label->GetPosition().y) < 1.0f
                    && caption->GetPosition().x < label->GetPosition().x);
        }
        EXPECT_TRUE(captioned) << where << ": " << label->GetName() << " has no caption";
    }
}

TEST(LayoutCaptions, EveryNumberOfTheAttributeAndStatisticsPanelsHasACaption)
{
    struct SCase
    {
        const char* File;
        const char* Panel;
    };
    const SCase cases[] = {
        { "zhujuezhuangbei/zhujuexinxiban.csb", "Image_3" },
        { "zhujuezhuangbei/zhujuexinxiban.csb", "Image_8" },
        { "zhujuezhuangbei/tarenjiemian.csb", "Image_3" },
        { "zhujuezhuangbei/tarenjiemian.csb", "Image_8" },
        { "chongwuxitong/chongwuzhuye.csb", "Panel_5" },
        { "chongwuxitong/chongwuzhuye.csb", "Image_8" },
        { "Layer5.csb", "Panel_2" },
    };
    for (const SCase& c : cases) {
        const std::string where = std::string(c.File) + " " + c.Panel;
        TRetained<CSceneNode> root = Load(c.File);
        ASSERT_TRUE(root) << where;
        const CSceneNode* panel = Named(root.Get(), c.Panel);
        ASSERT_NE(panel, nullptr) << where;
        int numbers = 0;
        ExpectCaptioned(panel, where, numbers);
        // Without this floor, a panel with no wordless labels would pass with nothing checked.
        EXPECT_GE(numbers, 2) << where << ": the panel shows its numbers";
    }
}

TEST(LayoutCaptions, EveryTabBoxHasATitle)
{
    struct SCase
    {
        const char* File;
        std::vector<const char*> Tabs;
    };
    const SCase cases[] = {
        { "Layer3.csb", { "CheckBox_1", "CheckBox_1_0", "CheckBox_1_1" } },
        { "shangcheng/shangcheng.csb", { "CheckBox_1", "CheckBox_2", "CheckBox_3", "CheckBox_4" } },
        { "youjian/youjian.csb", { "CheckBox_1_1", "CheckBox_1_1_0" } },
        { "liaotianxitong/xinximohe.csb", { "CheckBox_1", "CheckBox_2" } },
        { "jingjichang/jingjichangzhuye.csb", { "CheckBox_1", "CheckBox_1_0", "CheckBox_1_1" } },
        { "juesejineng/jinengzhuye.csb", { "CheckBox_1", "CheckBox_2", "CheckBox_3" } },
    };
    for (const SCase& c : cases) {
        TRetained<CSceneNode> root = Load(c.File);
        ASSERT_TRUE(root) << c.File;
        for (const char* name : c.Tabs) {
            // A missing name and a node of another type both end as null here.
            const auto* box = dynamic_cast<const CCheckBox*>(Named(root.Get(), name));
            ASSERT_NE(box, nullptr) << c.File << " " << name;
            std::string title;
            // Direct children alone are read, their texts joined, so one worded label is enough.
            for (const CSceneNode* child : box->GetChildren())
                if (const auto* label = dynamic_cast<const CTextLabel*>(child))
                    title += label->GetString();
            EXPECT_TRUE(HasLetter(title)) << c.File << " " << name << " has no title";
        }
    }
}

} // namespace
