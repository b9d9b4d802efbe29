/*
 * Turns each markup string into a list of short strings, one per parsed element, and compares that
 * list with the expected one, so a case reads as input beside output. Format and Describe are the
 * two ends: the base style goes in as a packed colour and a size, and the style of a text or
 * countdown element comes back out as eight hex digits and a size. The case tables go through
 * ExpectCases, which uses a new parser per case and knows a single icon, 12. The last test instead
 * keeps one parser over many inputs and compares it with a new one each time.
 */
#include "uikit/RichTextMarkup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using E = SRichTextElement;

// The four bytes all differ, so two channels swapped on the way through the parser would show in
// the expected "ff102030".
constexpr uint32_t BASE_ARGB = 0xff102030;
constexpr uint32_t BASE_SIZE = 20;

// Takes the colour apart from the top byte down. The casts keep the low eight bits: 0xff102030 >>
// 16 is 0xff10, and the cast leaves red 0x10.
SRichTextFormat Format(uint32_t argb, uint32_t size)
{
    SRichTextFormat f;
    f.m_nOpacity = static_cast<uint8_t>(argb >> 24);
    f.m_nRed = static_cast<uint8_t>(argb >> 16);
    f.m_nGreen = static_cast<uint8_t>(argb >> 8);
    f.m_nBlue = static_cast<uint8_t>(argb);
    f.m_nFontSize = size;
    return f;
}

// One element written as "kind:text@AARRGGBB/size=value", so a whole case
// compares as one readable list.
std::string Describe(const E& e)
{
    // Indexed by m_eKind, so the names must stand in the order of the enum's values, and a new
    // kind needs its name here or the lookup runs past the end.
    static const char* const kinds[] = { "text", "countdown", "icon", "name", "br" };
    std::ostringstream out;
    out << kinds[e.m_eKind];
    if (e.m_eKind == E::TEXT || e.m_eKind == E::COUNTDOWN) {
        const SRichTextFormat& f = e.m_Format;
        char colour[16];
        std::snprintf(
            colour, sizeof colour, "%02x%02x%02x%02x", f.m_nOpacity, f.m_nRed, f.m_nGreen, f.m_nBlue);
        out << ":" << e.m_strText << "@" << colour << "/" << f.m_nFontSize;
    }
    if (e.m_eKind == E::NAME)
        out << ":" << e.m_strText;
    // A countdown prints its digits as written as well as its number, so "#t05" reads
    // "countdown:05@ff102030/20=5".
    if (e.m_eKind == E::COUNTDOWN || e.m_eKind == E::ICON)
        out << "=" << e.m_nValue;
    return out.str();
}

// Icon 12 alone is known by default, which is why "a#12b" splits into three elements while "a#13b"
// stays one text.
std::vector<std::string> ParseToText(const char* markup, std::set<uint32_t> icons = { 12 })
{
    std::vector<std::string> out;
    const auto hasIcon = [&icons](uint32_t n) { return icons.count(n) != 0; };
    CRichTextParser parser;
    for (const E& e : parser.Parse(markup, Format(BASE_ARGB, BASE_SIZE), hasIcon))
        out.push_back(Describe(e));
    return out;
}

struct SCase
{
    const char* markup;
    std::vector<std::string> elements;
};

// N is deduced from the table, so cases can be added without a count to keep. A failed case is
// reported with its markup and the later ones still run.
template <size_t N> void ExpectCases(const SCase (&cases)[N])
{
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(ParseToText(c.markup), c.elements);
    }
}

TEST(RichTextMarkup, EscapesProduceTheirElements)
{
    // Colours take at most eight hex digits: "#c123456789" gives 12345678 and leaves the 9 as
    // text. An escape that changes the style or inserts something ends the pending text first,
    // while an ignored one lets the text on both sides join.
    const SCase cases[] = {
        { "", {} },
        { "plain text", { "text:plain text@ff102030/20" } },
        { "h\xc3\xa9llo", { "text:h\xc3\xa9llo@ff102030/20" } },
        // Nested styles return to the saved one.
        { "#cff00ff00green#[#cffff0000red#]green",
            { "text:green@ff00ff00/20", "text:red@ffff0000/20", "text:green@ff00ff00/20" } },
        // Nothing pushed: "#]" is ignored and does not flush.
        { "a#]#]b", { "text:ab@ff102030/20" } },
        // "#[" does not flush; "#]" after it does.
        { "a#[b", { "text:ab@ff102030/20" } },
        { "a#[#]b", { "text:a@ff102030/20", "text:b@ff102030/20" } },
        // Fewer than eight digits: a smaller number, so no opacity.
        { "#cff0000x", { "text:x@00ff0000/20" } },
        { "#cx", { "text:x@00000000/20" } },
        { "#cABCDEF01x", { "text:x@abcdef01/20" } },
        { "#c123456789", { "text:9@12345678/20" } },
        { "a##b", { "text:a#b@ff102030/20" } },
        { "a# b", { "text:ab@ff102030/20" } },
        { "#xyz", { "text:xyz@ff102030/20" } },
        { "end#", { "text:end@ff102030/20" } },
        { "#", {} },
        { "#s40big", { "text:big@ff102030/40" } },
        { "#sbig", { "text:big@ff102030/20" } },
        { "a#rb", { "text:a@ff102030/20", "br", "text:b@ff102030/20" } },
        { "#r#r", { "br", "br" } },
        { "a#12b", { "text:a@ff102030/20", "icon=12", "text:b@ff102030/20" } },
        // An unknown icon only eats its digits; the text stays one element.
        { "a#13b", { "text:ab@ff102030/20" } },
        { "#12", { "icon=12" } },
        { "#t5 s", { "countdown:5@ff102030/20=5", "text: s@ff102030/20" } },
        { "#t05", { "countdown:05@ff102030/20=5" } },
        { "go#tx", { "text:go@ff102030/20", "text:x@ff102030/20" } },
        { "#cff00ff00#t9", { "countdown:9@ff00ff00/20=9" } },
        { "- #nBob&: hi", { "text:- @ff102030/20", "name:Bob", "text:: hi@ff102030/20" } },
        { "#nA&#nB&", { "name:A", "name:B" } },
        { "#nrest of the text", { "name:rest of the text" } },
        { "#n&x", { "name:", "text:x@ff102030/20" } },
        // Markup inside a name is part of the name.
        { "#nA#cff0000#&", { "name:A#cff0000#" } },
    };
    ExpectCases(cases);
}

TEST(RichTextMarkup, OutsideNumbersCannotWrapOrGrowWithoutBound)
{
    // Font sizes are held between 1 and 200, so 201 and 4000000000 both give 200 and 0 gives 1. A
    // countdown's number stops at 4294967295, but its text keeps all the digits written.
    const SCase cases[] = {
        { "#s4000000000x", { "text:x@ff102030/200" } },
        { "#s99999999999999999999999x", { "text:x@ff102030/200" } },
        { "#s201x", { "text:x@ff102030/200" } },
        { "#s200x", { "text:x@ff102030/200" } },
        { "#s0x", { "text:x@ff102030/1" } },
        // 2^32 + 12 would wrap to a real icon.
        { "#4294967308x", { "text:x@ff102030/20" } },
        { "#t99999999999", { "countdown:99999999999@ff102030/20=4294967295" } },
    };
    ExpectCases(cases);
}

// With no icon lookup every icon counts as unknown: the digits of "#12" are eaten and the text
// around them stays one element.
TEST(RichTextMarkup, NullMarkupAndMissingIconTableInsertNothing)
{
    EXPECT_TRUE(CRichTextParser().Parse(nullptr, Format(BASE_ARGB, BASE_SIZE), nullptr).empty());
    const auto elements = CRichTextParser().Parse("a#12b", Format(BASE_ARGB, BASE_SIZE), nullptr);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].m_strText, "ab");
}

// A log parses line after line in one parser: nothing a parse leaves in the kept
// buffers (styles, pending text, elements, their texts' storage) shows in the next
// one, whichever comes first.
TEST(RichTextMarkup, AKeptParserParsesEachMarkupAsAFreshOne)
{
    // Long texts stand next to short and empty ones, and some entries end with a changed colour or
    // size still in force, so leftovers of either sort would show in the neighbour's result.
    const char* const markups[] = { "a long first text that needs storage of its own, then #cff00ff00green",
        "#[#cffff0000red#]#s40big", "short", "", "- #nBob&: hi#rand a second row of text past the small buffer",
        "#t120 seconds left, and more text after the countdown", "#12#12", "#nA#cff0000#&", "end#", nullptr,
        "one more line of ordinary length, which ends here" };
    const auto hasIcon = [](uint32_t n) { return n == 12; };
    CRichTextParser parser;
    // The second pass runs the list backwards, so each neighbouring pair is parsed in both orders.
    // The last entry ends one pass and starts the other, so it is also parsed twice in a row.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < std::size(markups); ++k) {
            const char* markup = markups[pass == 0 ? k : std::size(markups) - 1 - k];
            SCOPED_TRACE(markup ? markup : "(null)");
            std::vector<std::string> kept;
            for (const E& e : parser.Parse(markup, Format(BASE_ARGB, BASE_SIZE), hasIcon))
                kept.push_back(Describe(e));
            std::vector<std::string> fresh;
            CRichTextParser freshParser;
            for (const E& e : freshParser.Parse(markup, Format(BASE_ARGB, BASE_SIZE), hasIcon))
                fresh.push_back(Describe(e));
            EXPECT_EQ(kept, fresh);
        }
    }
}

} // namespace
