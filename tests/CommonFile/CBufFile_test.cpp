/*
 * Checks the byte buffer that builds message payloads, partly by comparing raw bytes and partly by
 * reading them back. The first tests fix the encoding of numbers, fixed arrays and texts,
 * including texts too long to keep whole. The next ones cover the empty buffer, the separate read
 * and write positions and the reuse of storage after Clear. The last one sends one value of many
 * kinds through CBufFile and back through CBufReader, in the same order.
 */
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Copies the written bytes so that a failed match prints them. An empty buffer gives a null
// pointer and length 0, which makes an empty range.
std::vector<unsigned char> Bytes(const CBufFile& buf)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(buf.GetBuffer());
    return std::vector<unsigned char>(p, p + buf.GetBufLen());
}

TEST(CBufFile, WritesValuesRawLittleEndianWithoutPadding)
{
    CBufFile buf;
    buf.Write<unsigned short>(0x1234);
    buf.Write<int>(-2);
    buf.Write<bool>(true);
    buf.Write<unsigned char>(0xAB);
    buf.Write<unsigned long long>(0x0102030405060708ull);
    // 2 + 4 + 1 + 1 + 8 = 16 bytes. -2 is FE FF FF FF in two's complement, and the int follows the
    // short directly at offset 2.
    EXPECT_THAT(Bytes(buf),
        ::testing::ElementsAre(
            0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0xAB, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01));
}

TEST(CBufFile, FixedNameArrayKeepsEveryByteAfterItsNul)
{
    char name[23];
    std::memset(name, 'z', sizeof name);
    // Copies the NUL too, so the 19 bytes behind it stay 'z' and show whether the array was
    // written whole or cut at the NUL.
    std::memcpy(name, "Ann", 4);
    CBufFile buf;
    buf.Write(name);
    ASSERT_EQ(buf.GetBufLen(), 23u);
    EXPECT_EQ(std::memcmp(buf.GetBuffer(), name, 23), 0);
}

TEST(CBufFile, TextIsItsCharactersAndOneNul)
{
    struct Case
    {
        std::string text;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        { "abc", { 0x61, 0x62, 0x63, 0x00 } },
        { "", { 0x00 } },
    };
    for (const Case& c : cases) {
        CBufFile buf;
        buf.Write(c.text);
        EXPECT_EQ(Bytes(buf), c.bytes) << c.text;
    }
}

// A 16-bit count would cut a long text to (length + 1) mod 65,536 bytes without its
// NUL, and the reader would then swallow the fields behind it.
TEST(CBufFile, OverLongTextIsCutButKeepsItsNulAndTheFieldsBehindIt)
{
    // Values around the 16-bit limit. With a 16-bit count, 0xFFFF + 1 would wrap to 0 and 70000 +
    // 1 to 4,465.
    const std::string::size_type lengths[] = { 0xFFFE, 0xFFFF, 0x10000, 70000 };
    for (std::string::size_type length : lengths) {
        CBufFile buf;
        buf.Write(std::string(length, 'q'));
        // A marker behind the text: it reads back intact only if the text ended exactly at its
        // NUL.
        buf.Write<unsigned int>(0xC0FFEEu);
        const std::string::size_type kept = std::min(length, CBufFile::MaxTextLength);
        // The kept characters, one NUL and the 4 bytes of the marker.
        ASSERT_EQ(buf.GetBufLen(), kept + 1 + 4) << length;

        CBufReader reader(buf.GetBuffer(), buf.GetBufLen());
        std::string text;
        EXPECT_EQ(reader.Read(text), kept + 1) << length;
        EXPECT_EQ(text, std::string(kept, 'q')) << length;
        EXPECT_EQ(reader.Read<unsigned int>(), 0xC0FFEEu) << length;
        EXPECT_EQ(reader.GetBytesLeft(), 0u) << length;
    }
}

TEST(CBufFile, EmptyUntilSomethingIsWritten)
{
    CBufFile buf;
    EXPECT_EQ(buf.GetBuffer(), nullptr);
    const char byte = 7;
    // A write of length 0 must not allocate, so the buffer pointer stays null.
    buf.Write(&byte, 0);
    EXPECT_EQ(buf.GetBuffer(), nullptr);
    EXPECT_EQ(buf.GetBufLen(), 0u);
    unsigned int v = 5;
    // A read without data returns 0 and leaves the target as it was, so defaults survive a short
    // message.
    EXPECT_EQ(buf.Read(v), 0);
    EXPECT_EQ(v, 5u);
}

TEST(CBufFile, ReadingAndWritingKeepTheirOwnPositions)
{
    CBufFile buf;
    buf.Write<unsigned short>(1);
    buf.Write<unsigned short>(2);
    EXPECT_EQ(buf.Read<unsigned short>(), 1);
    buf.Write<unsigned short>(3);
    // The second and third values are unread, 2 + 2 bytes: the write after the first read was
    // appended and did not move the read position.
    EXPECT_EQ(buf.GetBytesLeft(), 4u);
    EXPECT_EQ(buf.Read<unsigned short>(), 2);
    EXPECT_EQ(buf.Read<unsigned short>(), 3);
    EXPECT_EQ(buf.GetBytesLeft(), 0u);
}

TEST(CBufFile, ClearRestartsBothPositionsAndKeepsTheStorage)
{
    CBufFile buf;
    for (int i = 0; i < 64; ++i)
        buf.Write<int>(i);
    buf.Read<int>();
    // Taken after the last write, because growing the buffer may move its storage.
    const char* storage = buf.GetBuffer();

    buf.Clear();
    EXPECT_EQ(buf.GetBufLen(), 0u);
    EXPECT_EQ(buf.GetBytesLeft(), 0u);
    // Nothing is left after Clear, so the old contents must not show through and the value is 0.
    EXPECT_EQ(buf.Read<int>(), 0);

    buf.Write<int>(77);
    // The same pointer shows that Clear kept the allocation for the next message.
    EXPECT_EQ(buf.GetBuffer(), storage);
    EXPECT_EQ(buf.GetBufLen(), 4u);
    EXPECT_EQ(buf.Read<int>(), 77);
}

TEST(CBufFile, EveryKindOfValueComesBackAsWritten)
{
    // On common platforms Kind is followed by three padding bytes; the record is written raw, so
    // they travel with it.
    struct Record
    {
        unsigned int Id;
        unsigned char Kind;
        float Factor;
    };
    char name[23] = "Bryn";
    // 0.75 has an exact binary form, so the comparison with == below is sound.
    const Record record { 60001, 4, 0.75f };

    CBufFile buf;
    buf.Write<bool>(false);
    buf.Write<unsigned char>(250);
    buf.Write<unsigned short>(65535);
    buf.Write<int>(-123456789);
    buf.Write<unsigned int>(4000000000u);
    buf.Write<long long>(-5000000000ll);
    buf.Write<unsigned long long>(18000000000000000000ull);
    buf.Write(name);
    buf.Write(std::string("guild notice"));
    buf.Write(record);
    buf.Write(std::string());

    CBufReader reader(buf.GetBuffer(), buf.GetBufLen());
    // Starts as the opposite of the written value, so a read that does nothing is noticed.
    bool flag = true;
    reader.Read(flag);
    EXPECT_FALSE(flag);
    EXPECT_EQ(reader.Read<unsigned char>(), 250);
    EXPECT_EQ(reader.Read<unsigned short>(), 65535);
    EXPECT_EQ(reader.Read<int>(), -123456789);
    EXPECT_EQ(reader.Read<unsigned int>(), 4000000000u);
    EXPECT_EQ(reader.Read<long long>(), -5000000000ll);
    EXPECT_EQ(reader.Read<unsigned long long>(), 18000000000000000000ull);
    char nameBack[23];
    EXPECT_EQ(reader.Read(nameBack), 23);
    EXPECT_STREQ(nameBack, "Bryn");
    std::string text;
    // Twelve characters and the NUL: the return value counts the bytes consumed, not the length of
    // the text.
    EXPECT_EQ(reader.Read(text), 13);
    EXPECT_EQ(text, "guild notice");
    Record back {};
    EXPECT_EQ(reader.Read(back), sizeof(Record));
    EXPECT_EQ(back.Id, 60001u);
    EXPECT_EQ(back.Kind, 4);
    EXPECT_EQ(back.Factor, 0.75f);
    std::string empty = "kept";
    EXPECT_EQ(reader.Read(empty), 1);
    // An empty text consumes its NUL but leaves the target unchanged, so a string that is reused
    // must be cleared before it is read again.
    EXPECT_EQ(empty, "kept");
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
}

} // namespace
