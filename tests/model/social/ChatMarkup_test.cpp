/*
 * Follows chat text from what a player typed to what the rich text parser shows. EscapeChatMessage
 * doubles each hash that does not start a known icon expression, and EscapeChatName removes
 * ampersands. BuildChatLine applies both and adds the time, the channel label and a name button.
 * The last two tests pass its result through CRichTextParser, so the escaping and the parser are
 * checked against each other.
 */
#include "uikit/RichTextMarkup.h"
#include "model/ChatMarkup.h"

#include "SocialWorld.h"
#include "data/LocalTime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(ChatMarkupTest, MessageKeepsOnlyIconExpressions)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // A hash stays single only if the whole run of digits after it has a value from 1 to 15, with
    // leading zeros allowed. So #123 is judged as 123, not as 12 followed by a 3, and is doubled.
    // The two very long runs check that the value is not spoiled by overflow: one is 15 behind
    // zeros, the other is far too large.
    const Case cases[] = {
        { "hello", "hello" },
        { "#1 hi #15", "#1 hi #15" },
        { "#05", "#05" },
        { "#015", "#015" }, // the markup reads 015 as 15
        { "#00015 x", "#00015 x" },
        { "#016", "##016" },
        { "#000", "##000" },
        { "#0000000000000000000015", "#0000000000000000000015" },
        { "#1500000000000000000000", "##1500000000000000000000" },
        { "#16", "##16" }, // no such icon
        { "#0", "##0" },
        { "#123", "##123" }, // the escape would read all three digits
        { "#nBoss&", "##nBoss&" }, // no name button
        { "#t99999", "##t99999" }, // no countdown
        { "#s99999999 big", "##s99999999 big" },
        { "#c00000000hidden", "##c00000000hidden" },
        { "line#rbreak", "line##rbreak" },
        { "##", "####" },
        { "end#", "end##" },
        { "#7#8", "#7#8" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeChatMessage(c.in), c.out) << c.in;
}

TEST(ChatMarkupTest, NameLosesItsAmpersandsAndKeepsItsHashesAsTyped)
{
    EXPECT_EQ(EscapeChatName("Bob"), "Bob");
    // An ampersand ends the name button, so one inside a name would cut it short. Hashes have no
    // effect there and stay single.
    EXPECT_EQ(EscapeChatName("A&#r#5"), "A#r#5");
    EXPECT_EQ(EscapeChatName("&&"), "");
}

TEST(ChatMarkupTest, NameIsTheFirstBytesClampedToTheText)
{
    struct Case
    {
        const char* text;
        unsigned int length;
        const char* name;
        const char* message;
    };
    // A length of 200 for a text of three bytes takes all of it as the name and leaves the message
    // empty.
    const Case cases[] = {
        { "Bobhello", 3, "Bob", "hello" },
        { "hello", 0, "", "hello" },
        { "Bob", 200, "Bob", "" },
        { "", 5, "", "" },
    };
    for (const Case& c : cases) {
        std::string name;
        std::string message;
        SplitChatText(c.text, c.length, name, message);
        EXPECT_EQ(name, c.name) << c.text;
        EXPECT_EQ(message, c.message) << c.text;
    }
}

class ChatLineTest : public CSocialWorld
{
};

TEST_F(ChatLineTest, LineCarriesTimeLabelNameButtonAndEscapedMessage)
{
    // 09:05 local time today, whatever the zone.
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 0;
    // mktime reads the fields as local time and returns seconds, while the chat line takes
    // milliseconds.
    uint64_t ms = static_cast<uint64_t>(std::mktime(&local)) * 1000;

    // The minute is padded to two places with a space, so 9:05 shows as 9: 5. The ampersand after
    // the name is the one that closes the button; the typed one is gone.
    EXPECT_EQ(BuildChatLine(3, ms, "Bo#b&", "hi #3 #nX&"), "[9: 5]World- #nBo#b&: hi #3 ##nX&");
    EXPECT_EQ(BuildChatLine(1, ms, "Al", "x"), "[9: 5]Private- #nAl&: x");
    EXPECT_EQ(BuildChatLine(2, ms, "Al", ""), "[9: 5]Guild- #nAl&: ");
    // Channels 0 and 4 lie just outside the known 1 to 3 and give no line at all.
    EXPECT_EQ(BuildChatLine(0, ms, "Al", "x"), "");
    EXPECT_EQ(BuildChatLine(4, ms, "Al", "x"), "");
}

} // namespace

// What another player typed reaches the screen as typed: the name button carries the
// name exactly (so a click asks for that player), and the message's markup is inert
// apart from the expression icons.
TEST(ChatMarkupThroughTheFormatter, NameButtonAndMessageShowWhatWasTyped)
{
    std::string line = BuildChatLine(3, 0, "Ann#r&x", "#r#5#c00ff00hi#nEve&");
    // The callback tells the parser which icon numbers exist, here only 5.
    std::vector<SRichTextElement> elements
        = CRichTextParser().Parse(line.c_str(), SRichTextFormat(), [](uint32_t n) { return n == 5; });
    std::string names;
    std::string text;
    int icons = 0;
    int breaks = 0;
    for (const SRichTextElement& e : elements) {
        // The brackets mark where each button starts and ends, so a name split in two would not
        // pass as one.
        if (e.m_eKind == SRichTextElement::NAME)
            names += "[" + e.m_strText + "]";
        if (e.m_eKind == SRichTextElement::TEXT)
            text += e.m_strText;
        icons += e.m_eKind == SRichTextElement::ICON;
        breaks += e.m_eKind == SRichTextElement::LINE_BREAK;
    }
    EXPECT_EQ(names, "[Ann#rx]");
    EXPECT_NE(text.find(": #r"), std::string::npos) << text;
    EXPECT_NE(text.find("#c00ff00hi#nEve&"), std::string::npos) << text;
    EXPECT_EQ(icons, 1);
    EXPECT_EQ(breaks, 0);
}

// An expression written with a leading zero is the same expression to the markup.
TEST(ChatMarkupThroughTheFormatter, AnExpressionWithALeadingZeroShowsItsIcon)
{
    struct SCase
    {
        const char* message;
        std::vector<uint32_t> icons;
        std::string text; // the message's part of the text
    };
    const SCase cases[] = {
        { "#015", { 15 }, "" },
        { "a#07b", { 7 }, "ab" },
        { "#016", {}, "#016" },
    };
    for (const SCase& c : cases) {
        std::string line = BuildChatLine(3, 0, "Ann", c.message);
        // The callback accepts 16 as well, so #016 can stay text only because the message was
        // escaped, not because the icon is missing.
        std::vector<SRichTextElement> elements = CRichTextParser().Parse(
            line.c_str(), SRichTextFormat(), [](uint32_t n) { return n >= 1 && n <= 16; });
        std::vector<uint32_t> icons;
        std::string text;
        for (const SRichTextElement& e : elements) {
            if (e.m_eKind == SRichTextElement::ICON)
                icons.push_back(e.m_nValue);
            if (e.m_eKind == SRichTextElement::TEXT)
                text += e.m_strText;
        }
        EXPECT_EQ(icons, c.icons) << c.message;
        // The search runs from the end because the time before the message can contain a colon and
        // a space too, as in 9: 5. Skipping these two characters leaves the message's own text.
        EXPECT_EQ(text.substr(text.rfind(": ") + 2), c.text) << c.message;
    }
}
