#include "CommonFile/XmlFile.h"
#include "support/AssetRoot.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kItems = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                           "<items>\r\n"
                           "  <item id=\"12\" big=\"4000000000\" small=\"65535\" empty=\"\" word=\"abc\""
                           " lead=\" 7x\" neg=\"-3\" grouped=\"1.234\">\r\n"
                           "    <count>42</count>\r\n"
                           "    <count>43</count>\r\n"
                           "    <name>Sword</name>\r\n"
                           "    <blank/>\r\n"
                           "    <open></open>\r\n"
                           "    <nested><inner>1</inner></nested>\r\n"
                           "    <spaced> 5 </spaced>\r\n"
                           "  </item>\r\n"
                           "</items>\r\n";

class XmlFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Root.Write("config/items.xml", kItems);
        ASSERT_TRUE(LoadXmlFile(m_Doc, "config/items.xml"));
        m_Item = m_Doc.RootElement()->FirstChildElement("item");
        ASSERT_NE(m_Item, nullptr);
    }

    CAssetRoot m_Root;
    TiXmlDocument m_Doc;
    TiXmlElement* m_Item = nullptr;
};

TEST_F(XmlFileTest, AttributesWithDefaults)
{
    EXPECT_STREQ(XmlGetAttr<const char*>(m_Item, "word", "def"), "abc");
    EXPECT_STREQ(XmlGetAttr<const char*>(m_Item, "empty", "def"), "");
    EXPECT_STREQ(XmlGetAttr<const char*>(m_Item, "none", "def"), "def");
    struct Case
    {
        const char* name;
        int asInt;
    } cases[]
        = { { "id", 12 }, { "neg", -3 }, { "lead", 7 }, { "word", 0 }, { "empty", -1 }, { "none", -1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XmlGetAttr<int>(m_Item, c.name, -1), c.asInt);
    }
    EXPECT_EQ(XmlGetAttr<unsigned int>(m_Item, "big", 0u), 4000000000u);
    EXPECT_EQ(XmlGetAttr<unsigned short>(m_Item, "small", 0), 65535);
    EXPECT_EQ(XmlGetAttr<unsigned short>(m_Item, "empty", 9), 9);
}

TEST_F(XmlFileTest, ChildTextsWithDefaults)
{
    EXPECT_STREQ(XmlGetValue<const char*>(m_Item, "name", "def"), "Sword");
    EXPECT_STREQ(XmlGetValue<const char*>(m_Item, "none", "def"), "def");
    EXPECT_EQ(XmlGetValue<int>(m_Item, "count", -1), 42);
    EXPECT_EQ(XmlGetValue<int>(m_Item, "none", -1), -1);
    EXPECT_EQ(XmlGetValue<unsigned int>(m_Item, "spaced", 0u), 5u);
    EXPECT_EQ(XmlGetValue<int>(m_Item, "name", -1), 0);
}

// A child that is present but holds no text must not hand a loader a null text.
TEST_F(XmlFileTest, ChildWithoutTextGivesEmptyTextButNumericDefault)
{
    for (const char* name : { "blank", "open", "nested" }) {
        SCOPED_TRACE(name);
        const char* text = XmlGetValue<const char*>(m_Item, name, "def");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text), "");
        EXPECT_EQ(XmlGetValue<int>(m_Item, name, -1), -1);
    }
}

TEST_F(XmlFileTest, NullElementGivesDefaults)
{
    const TiXmlElement* none = m_Item->FirstChildElement("missing");
    EXPECT_STREQ(XmlGetAttr<const char*>(none, "id", "def"), "def");
    EXPECT_STREQ(XmlGetValue<const char*>(none, "name", "def"), "def");
    EXPECT_EQ(XmlGetAttr<int>(none, "id", 7), 7);
    EXPECT_EQ(XmlGetValue<unsigned int>(none, "count", 8u), 8u);
}

TEST_F(XmlFileTest, NumbersIgnoreTheProcessLocale)
{
    CCommaLocale comma;
    // Under a grouping locale a stream would read "1.234" as 1234.
    EXPECT_EQ(XmlGetAttr<int>(m_Item, "grouped", -1), 1);
    EXPECT_EQ(XmlGetAttr<unsigned int>(m_Item, "big", 0u), 4000000000u);
}

TEST(XmlLoadTest, LineEndsBecomeLf)
{
    CAssetRoot root;
    root.Write("crlf.xml", "<r a=\"x\r\ny\"/>");
    root.Write("cr.xml", "<r a=\"x\ry\"/>");
    for (const char* name : { "crlf.xml", "cr.xml" }) {
        SCOPED_TRACE(name);
        TiXmlDocument doc;
        ASSERT_TRUE(LoadXmlFile(doc, name));
        EXPECT_STREQ(XmlGetAttr<const char*>(doc.RootElement(), "a", ""), "x\ny");
    }
}

TEST(XmlLoadTest, MissingOrBrokenFileLeavesNoRootAndIsLogged)
{
    CAssetRoot root;
    root.Write("good.xml", "<r/>");
    root.Write("broken.xml", "<r><a></r>");
    root.Write("empty.xml", "");
    TiXmlDocument doc;
    struct Case
    {
        const char* name;
    } cases[] = { { "broken.xml" }, { "missing.xml" }, { "empty.xml" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadXmlFile(doc, "good.xml"));
        CLogger::Inst().Clear();
        EXPECT_FALSE(LoadXmlFile(doc, c.name));
        EXPECT_EQ(doc.RootElement(), nullptr);
        EXPECT_TRUE(CAssetRoot::LogMentions(c.name));
    }
    // A failed load does not spoil the next one.
    EXPECT_TRUE(LoadXmlFile(doc, "good.xml"));
    EXPECT_NE(doc.RootElement(), nullptr);
}

std::string Repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The parser recurses per level, so a deeply nested file would overflow the
// stack; it is refused instead, while wide or moderately deep files still load. One
// level or one sibling past the bound is enough to tell each case apart.
TEST(XmlLoadTest, DeepNestingIsRefusedWithoutCrashing)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool loads;
    } cases[] = {
        { "200000 open elements", Repeat("<a>", 200000), false },
        { "1001 levels", Repeat("<a>", 1001) + Repeat("</a>", 1001), false },
        { "'/>' in a quoted value does not close", Repeat("<a v=\"/>\">", 1001), false },
        { "'/' in an unquoted value does not close", Repeat("<a v=x/>", 1001), false },
        { "comments hide nothing", Repeat("<!-- --><a>", 1001), false },
        { "1000 levels", Repeat("<a>", 1000) + Repeat("</a>", 1000), true },
        { "wide file of empty elements",
            "<r>" + Repeat("<i v=\"a>b\" w='/>'/><!-- <x> --><![CDATA[<y>]]>", 1001) + "</r>", true },
        { "closed siblings", "<r>" + Repeat("<a><b>t</b></a>", 1001) + "</r>", true },
    };
    CAssetRoot root;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root.Write("deep.xml", c.text);
        TiXmlDocument doc;
        EXPECT_EQ(LoadXmlFile(doc, "deep.xml"), c.loads);
        EXPECT_EQ(doc.RootElement() != nullptr, c.loads);
        if (!c.loads) {
            EXPECT_TRUE(CAssetRoot::LogMentions("deep.xml"));
        }
    }
}

// A UTF-8 lead byte promises up to three more bytes, and TinyXML steps over them
// without looking: a file that ends in one must not take it past the text. (The system
// library is not built with the sanitizers, which cannot see its reads; under valgrind
// every case but the last read past the copy of the text before it was padded.)
TEST(XmlLoadTest, AFileEndingInACutCharacterIsReadWithinItsText)
{
    // Read as UTF-8: declared so, or marked by a byte-order mark.
    const std::string declared = "<?xml version=\"1.0\"?>";
    const std::string marked = "\xEF\xBB\xBF";
    const struct
    {
        std::string text;
        bool loads;
    } cases[] = {
        { declared + "<root name=\"value\">some text\xF0", false },
        { declared + "<root name=\"value\"><element\xF4", false },
        { declared + "<root name=\"value\" other=\"\xEF", false },
        { declared + "<root name=\"value\"><!-- a comment \xF0", false },
        { marked + "<root name=\"value\">some text\xF0", false },
        // Whatever follows the root element is not read.
        { declared + "<root name=\"value\">text</root>\xE2", true },
    };
    CAssetRoot root;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        root.Write("cut.xml", c.text);
        TiXmlDocument doc;
        EXPECT_EQ(LoadXmlFile(doc, "cut.xml"), c.loads);
        if (c.loads)
            EXPECT_STREQ(XmlGetAttr<const char*>(doc.RootElement(), "name", ""), "value");
        else
            EXPECT_TRUE(CAssetRoot::LogMentions("cut.xml"));
    }
}

TEST(XmlLoadTest, ByteOrderMarkIsAccepted)
{
    CAssetRoot root;
    root.Write("bom.xml", "\xEF\xBB\xBF<r v=\"1\"/>");
    TiXmlDocument doc;
    ASSERT_TRUE(LoadXmlFile(doc, "bom.xml"));
    EXPECT_EQ(XmlGetAttr<int>(doc.RootElement(), "v", 0), 1);
}

} // namespace
