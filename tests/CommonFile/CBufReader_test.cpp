/*
 * Checks how CBufReader walks a byte buffer: fixed-size values, raw bytes and text are read in
 * turn, and after a read the tests compare the returned count, the destination and the bytes left.
 * Each test builds its own reader over bytes it owns, so no state passes between tests. The
 * multi-byte values are spelled for a little-endian host.
 */
#include "CommonFile/CBufReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(CBufReader, PositionAndSizeFollowTheReads)
{
    const unsigned char bytes[] = { 1, 2, 3, 4, 5, 6 };
    CBufReader reader(bytes, sizeof bytes);
    EXPECT_EQ(reader.GetBufLen(), 6u);
    EXPECT_EQ(reader.GetBuffer(), reinterpret_cast<const char*>(bytes));
    EXPECT_EQ(reader.Read<unsigned short>(), 0x0201);
    EXPECT_EQ(reader.GetBytesLeft(), 4u);
    EXPECT_EQ(reader.GetCurBuffer(), reinterpret_cast<const char*>(bytes) + 2);
    EXPECT_EQ(reader.GetBufLen(), 6u);
}

TEST(CBufReader, ShortReadTakesWhatIsLeftAndLeavesTheRestOfTheValue)
{
    const unsigned char bytes[] = { 0xAA, 0xBB };
    CBufReader reader(bytes, sizeof bytes);
    // Four distinct bytes show which part is overwritten: AA BB replace the low half 0x3344, and
    // the high half 0x1122 stays.
    unsigned int v = 0x11223344u;
    EXPECT_EQ(reader.Read(v), 2);
    EXPECT_EQ(v, 0x1122BBAAu);
    EXPECT_EQ(reader.GetBytesLeft(), 0u);

    // Exhausted: nothing moves and the destination stays as it was.
    v = 0x55667788u;
    EXPECT_EQ(reader.Read(v), 0);
    EXPECT_EQ(v, 0x55667788u);
    std::string s = "x";
    EXPECT_EQ(reader.Read(s), 0);
    EXPECT_EQ(reader.Read(s, 10), 0);
    EXPECT_EQ(s, "x");
}

TEST(CBufReader, ReturningFormZeroFillsMissingBytes)
{
    const unsigned char bytes[] = { 0xAA, 0xBB, 0xCC };
    CBufReader reader(bytes, sizeof bytes);
    // Three bytes fill the low part and the missing top byte becomes zero. This form returns no
    // count, so a caller cannot tell a short read from real zero bytes.
    EXPECT_EQ(reader.Read<unsigned int>(), 0x00CCBBAAu);
    EXPECT_EQ(reader.Read<unsigned long long>(), 0u);
}

TEST(CBufReader, RawReadsStopAtTheSize)
{
    const unsigned char bytes[] = { 1, 2, 3, 4, 5 };
    struct Case
    {
        unsigned short want;
        unsigned short got;
    };
    // With five bytes in the buffer, 5 is an exact fit, 6 is one too many, and 0xFFFF is the
    // largest count an unsigned short can ask for.
    const Case cases[] = { { 0, 0 }, { 3, 3 }, { 5, 5 }, { 6, 5 }, { 0xFFFF, 5 } };
    for (const Case& c : cases) {
        CBufReader reader(bytes, sizeof bytes);
        // The filler 0xEE does not occur in the source, so a write past c.got would show.
        std::vector<unsigned char> out(c.want, 0xEE);
        EXPECT_EQ(reader.Read(out.data(), c.want), c.got) << c.want;
        EXPECT_EQ(reader.GetBytesLeft(), 5u - c.got) << c.want;
        for (unsigned i = 0; i < c.got; ++i)
            EXPECT_EQ(out[i], bytes[i]);
        for (unsigned i = c.got; i < c.want; ++i)
            ASSERT_EQ(out[i], 0xEE);

        CBufReader texts(bytes, sizeof bytes);
        // The string starts non-empty to show that the read appends to it and does not replace it.
        std::string s = "<";
        EXPECT_EQ(texts.Read(s, c.want), c.got) << c.want;
        EXPECT_EQ(s, "<" + std::string(reinterpret_cast<const char*>(bytes), c.got));
    }
}

TEST(CBufReader, NullDestinationSkips)
{
    const unsigned char bytes[] = { 1, 2, 3, 4 };
    CBufReader reader(bytes, sizeof bytes);
    // The position moves although nothing is copied, so the next byte read is 4.
    EXPECT_EQ(reader.Read(nullptr, 3), 3);
    EXPECT_EQ(reader.Read<unsigned char>(), 4);
    EXPECT_EQ(reader.Read(nullptr, 3), 0);
}

TEST(CBufReader, TextRunsToItsNulOrToTheEnd)
{
    struct Case
    {
        std::string bytes;
        std::string text;
        unsigned short consumed;
    };
    // The consumed count includes the NUL that ends a text, while the text does not: "abc" with
    // its NUL consumes 4, and "ab" without one consumes 2. Lengths are passed to std::string
    // because construction from a bare literal would stop at the first NUL.
    const Case cases[] = {
        { std::string("abc\0", 4), "abc", 4 },
        { "ab", "ab", 2 },
        { std::string("\0", 1), "", 1 },
        { std::string("a\0bc\0", 5), "a", 2 },
    };
    for (const Case& c : cases) {
        CBufReader reader(c.bytes.data(), static_cast<unsigned int>(c.bytes.size()));
        std::string s = ">";
        EXPECT_EQ(reader.Read(s), c.consumed) << c.text;
        EXPECT_EQ(s, ">" + c.text);
        EXPECT_EQ(reader.GetBytesLeft(), c.bytes.size() - c.consumed) << c.text;
    }
}

TEST(CBufReader, TextsFollowOneAnother)
{
    const char bytes[] = "first\0second\0";
    // The literal carries a NUL of its own after the written one; subtracting 1 leaves it out, or
    // one byte would remain after the second text.
    CBufReader reader(bytes, sizeof bytes - 1);
    std::string a, b;
    reader.Read(a);
    reader.Read(b);
    EXPECT_EQ(a, "first");
    EXPECT_EQ(b, "second");
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
}

// One read moves at most 65,535 bytes, so its count cannot wrap: a text without a NUL
// in that span takes several reads.
TEST(CBufReader, TextWithoutNulIsTakenAtMost65535BytesAtATime)
{
    const std::string bytes(70000, 'w');
    CBufReader reader(bytes.data(), static_cast<unsigned int>(bytes.size()));
    std::string s;
    EXPECT_EQ(reader.Read(s), 65535);
    EXPECT_EQ(s.size(), 65535u);
    // The second read appends the remaining 4,465 bytes.
    EXPECT_EQ(reader.Read(s), 70000 - 65535);
    EXPECT_EQ(s, bytes);
}

TEST(CBufReader, AnyNonZeroByteReadsAsTrue)
{
    const unsigned char bytes[] = { 0, 1, 2, 0xFF };
    const bool expected[] = { false, true, true, true };
    CBufReader reader(bytes, sizeof bytes);
    for (bool e : expected) {
        // Starts as the opposite of the expected value, so a read that wrote nothing would fail.
        bool v = !e;
        EXPECT_EQ(reader.Read(v), 1);
        EXPECT_EQ(v, e);
    }
    bool untouched = true;
    EXPECT_EQ(reader.Read(untouched), 0);
    EXPECT_TRUE(untouched);
}

TEST(CBufReader, FixedNameArrayIsCopiedWhole)
{
    unsigned char bytes[30];
    for (unsigned i = 0; i < sizeof bytes; ++i)
        bytes[i] = static_cast<unsigned char>('A' + i);
    // A zero inside the first 23 bytes: a copy that stopped at a NUL would end here and fail the
    // comparison.
    bytes[3] = 0;
    CBufReader reader(bytes, sizeof bytes);
    char name[23];
    EXPECT_EQ(reader.Read(name), 23);
    EXPECT_EQ(std::memcmp(name, bytes, 23), 0);
    EXPECT_EQ(reader.GetBytesLeft(), 7u);
}

TEST(CBufReader, NoBytesMeansNothingToRead)
{
    // The size given with a null buffer is ignored: the length becomes 0, so a read finds nothing
    // and never reaches the pointer.
    CBufReader reader(nullptr, 16);
    EXPECT_EQ(reader.GetBufLen(), 0u);
    int v = 9;
    EXPECT_EQ(reader.Read(v), 0);
    EXPECT_EQ(v, 9);
}

} // namespace
