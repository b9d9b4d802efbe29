#include "data/CInfoFormatter.h"

#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <string>

namespace {

TEST(InfoFormatterTest, FillsPlaceholdersInOrder)
{
    struct Case
    {
        const char* text;
        std::string expected;
    };
    // Each template gets the int 5 and then the text "Sword", both with <<.
    const Case cases[] = {
        { "Lv.%d %s", "Lv.5 Sword" },
        { "%s%u!", "5Sword!" }, // the marker character is only a marker
        { "100%% sure %d", "100% sure 5Sword" }, // extra values go at the end
        { "%d/%d/%d", "5/Sword/" }, // an unfilled placeholder writes nothing
        { "a%", "a5Sword" }, // a trailing '%' is a placeholder
        { "%%%d%%", "%5%Sword" },
        { "", "5Sword" }, // no template: values one after the other
        { nullptr, "5Sword" },
    };
    for (const Case& c : cases) {
        CInfoFormatter fmt(c.text);
        fmt << 5 << "Sword";
        EXPECT_EQ(fmt.GetBuf(), c.expected) << (c.text ? c.text : "(null)");
    }
}

TEST(InfoFormatterTest, WritesTemplatesWithoutValuesWhole)
{
    const std::pair<const char*, const char*> cases[] = {
        { "100%% sure", "100% sure" },
        { "%%abc", "%abc" },
        { "abc", "abc" },
        { "x%dy%sz", "xyz" },
        { "%", "" },
    };
    for (const auto& c : cases) {
        CInfoFormatter fmt(c.first);
        EXPECT_EQ(fmt.GetBuf(), c.second) << c.first;
    }
}

TEST(InfoFormatterTest, CommaAppendsToTheSamePlaceAndNextSkipsOne)
{
    CInfoFormatter same("x%dy");
    same << 1, 2;
    EXPECT_EQ(same.GetBuf(), "x12y");

    CInfoFormatter skip("[%d][%d][%d]");
    skip << 1, CInfoFormatter::next, CInfoFormatter::next;
    skip, 3;
    EXPECT_EQ(skip.GetBuf(), "[1][][3]");
}

TEST(InfoFormatterTest, ChainedTemplatesContinueOneOutput)
{
    CInfoFormatter fmt("a%db%dc");
    fmt << 1;
    fmt.Parse("|%s|", false); // the rest of the first template's text comes first
    fmt << "x";
    EXPECT_EQ(fmt.GetBuf(), "a1bc|x|");

    CInfoFormatter reset("a%db");
    reset << 1;
    reset.Parse("[%d]", true); // only the stream's error state is reset
    reset << 2;
    EXPECT_EQ(reset.GetBuf(), "a1[2]");

    CInfoFormatter ignored("a%d");
    ignored.Parse("", false); // an empty template changes nothing
    ignored << 7;
    EXPECT_EQ(ignored.GetBuf(), "a7");
}

TEST(InfoFormatterTest, WritesEachValueTypeAsAStreamDoesInTheClassicLocale)
{
    CCommaLocale comma; // the formatter must not follow the process locale
    const char pair[2] = { 'o', 'k' }; // a fixed field without its NUL
    const char four[4] = { 'a', 'b', '\0', 'z' };
    CInfoFormatter fmt("%d %d %d %d %d %f %f %f %s %s %s %s");
    fmt << -12 << 4000000000u << static_cast<unsigned short>(65535) << -9000000000ll
        << 18000000000000000000ull << 1.5f << 2.f << 1234567.f << std::string("str") << pair << four
        << static_cast<const char*>(nullptr);
    EXPECT_EQ(
        fmt.GetBuf(), "-12 4000000000 65535 -9000000000 18000000000000000000 1.5 2 1.23457e+06 str ok ab ");
}

} // namespace
