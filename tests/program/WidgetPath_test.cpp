// Paths and trees of the program's script: every node below a screen can be named by a
// path the tree prints, also where names repeat or are missing and through the inner
// node of a scroll view; a hidden node's contents are counted, not listed.
#include "program/CShownText.h"
#include "program/CWidgetPath.h"
#include "program/CWidgetTree.h"
#include "engine/CLayoutLoader.h"
#include "engine/CSceneNode.h"
#include "engine/TRetained.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each part serves a case: two buttons of one name told apart by tag, a widget with neither name
// nor tag, a row inside a scroll view, a hidden branch two levels deep, and a password field whose
// text must not show.
const char* const kLayout = R"(<Layout><Panel name="Root" w="640" h="1136">
  <Image name="Bar">
    <Button name="Ok" tag="4" touch="true" title="OK"/>
    <Button name="Ok" tag="5" touch="true" title="Again"/>
    <Widget/>
    <Text name="Label" text="Hello"/>
  </Image>
  <ScrollView name="List" w="100" h="100" innerH="300">
    <Text name="Row" text="first"/>
  </ScrollView>
  <Panel name="Hidden" visible="false"><Widget name="A"><Widget name="B"/></Widget></Panel>
  <TextField name="Secret" password="true" text="hunter2"/>
</Panel></Layout>)";

// Loads the layout anew for each test. A failed load leaves m_Root empty, so each test asserts it
// before following the pointer.
class WidgetPath : public ::testing::Test
{
protected:
    WidgetPath()
        : m_Root(CLayoutLoader::LoadFromBytes(kLayout, std::char_traits<char>::length(kLayout), "test", nullptr))
    {
    }

    CSceneNode* At(const std::string& path) { return CWidgetPath::Find(m_Root.Get(), path); }

    TRetained<CSceneNode> m_Root;
};

// A step is a name, a # with a tag, or an index in brackets.
TEST_F(WidgetPath, StepsByNameTagAndIndexAndTheirFailures)
{
    ASSERT_TRUE(m_Root);
    EXPECT_EQ(At(""), m_Root.Get());
    EXPECT_EQ(At("Bar:Ok")->GetTag(), 4) << "a repeated name finds the first";
    EXPECT_EQ(At("Bar:#5")->GetTag(), 5);
    EXPECT_EQ(At("Bar:[1]")->GetTag(), 5);
    // Indices count from 0 over all children, with or without a name: two buttons, the nameless
    // widget, then Label at 3.
    EXPECT_EQ(At("Bar:[3]")->GetName(), "Label");
    EXPECT_EQ(At("List:Row")->GetName(), "Row") << "through the scroll view's inner node";
    // Unknown names, tags and indices give null, and so do malformed steps. The last index is too
    // large for 32 bits and must not wrap round to a child that exists.
    for (const char* missing : { "Bar:Nope", "Nope:Ok", "Bar:[9]", "Bar:#77", "Bar:[x]", "Bar:#", "Bar:[99999999999]" })
        EXPECT_EQ(At(missing), nullptr) << missing;
}

// Takes the path of each node and looks it up again; the same node has to come back, not merely
// one of the same name.
TEST_F(WidgetPath, EveryNodeHasAPathThatFindsItAgain)
{
    ASSERT_TRUE(m_Root);
    std::vector<CSceneNode*> nodes;
    // Walks the tree with a list of nodes still to visit. The order of the visits doesn't matter
    // to the check.
    std::vector<CSceneNode*> open { m_Root.Get() };
    while (!open.empty()) {
        CSceneNode* node = open.back();
        open.pop_back();
        nodes.push_back(node);
        for (CSceneNode* child : node->GetChildren())
            open.push_back(child);
    }
    for (CSceneNode* node : nodes) {
        const std::string path = CWidgetPath::From(m_Root.Get(), node);
        EXPECT_EQ(At(path), node) << path;
    }
    // From takes the name while it leads back to the node. The second Ok would find the first, so
    // it gets its tag; the nameless widget has only its index.
    EXPECT_EQ(CWidgetPath::From(m_Root.Get(), At("Bar:#5")), "Bar:#5");
    EXPECT_EQ(CWidgetPath::From(m_Root.Get(), At("Bar:[2]")), "Bar:[2]");
    EXPECT_EQ(CWidgetPath::From(m_Root.Get(), At("List:Row")), "List:Row");
}

TEST_F(WidgetPath, TheTreeShowsStepsKindsStatesAndTextsAndCountsWhatHides)
{
    ASSERT_TRUE(m_Root);
    std::vector<std::string> lines;
    CWidgetTree::Print(m_Root.Get(), "test", [&lines](const std::string& line) { lines.push_back(line); });
    // Button titles stand in brackets and texts in quotes. Below Hidden lie A and B, counted as 2
    // and not listed, and Secret shows its kind without its text.
    EXPECT_EQ(lines, (std::vector<std::string> {
                         "test Panel",
                         "  Bar Image",
                         "    Ok Button touch [OK]",
                         "    #5 Button touch [Again]",
                         "    [2] Widget",
                         "    Label Text \"Hello\"",
                         "  List ScrollView",
                         "    Row Text \"first\"",
                         "  Hidden Panel hidden (2 below)",
                         "  Secret TextField touch",
                     }));
    EXPECT_EQ(CShownText::Below(m_Root.Get()), "[OK] [Again] \"Hello\" \"first\"") << "no hidden text, no password";
}

} // namespace
