/*
 * Checks how a list led by its own count is read into a vector. RelationList builds a buffer whose
 * stated count need not match the entries written, and the tests run ReadCountedList over such
 * bytes with a reader and look at the vector. They fix the rule that reading ends at the count or
 * at the end of the data, whichever comes first, and that an entry already begun is kept even when
 * its bytes run out.
 */
#include "protocol/ReadCountedList.h"
#include "protocol/SPlayerInfoData.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A one-digit name takes 3 bytes with its NUL, so such an entry is 4 + 2 + 3 + 2 + 4 + 2 = 17
// bytes.
CBufFile RelationList(unsigned short count, int written)
{
    CBufFile buf;
    buf.Write<unsigned short>(count);
    for (int i = 0; i < written; ++i) {
        buf.Write<unsigned int>(100 + i);
        buf.Write<unsigned short>(1);
        buf.Write(std::string("p") + std::to_string(i));
        buf.Write<unsigned short>(10);
        buf.Write<unsigned int>(1000);
        buf.Write<unsigned short>(0);
    }
    return buf;
}

TEST(ReadCountedList, ReadsTheCountedEntriesInOrder)
{
    CBufFile buf = RelationList(3, 3);
    CBufReader reader(buf.GetBuffer(), buf.GetBufLen());
    std::vector<SPlayerInfoData> list;
    ReadCountedList<unsigned short>(reader, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].m_strName, "p0");
    EXPECT_EQ(list[2].m_nPlayerID, 102u);
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
}

TEST(ReadCountedList, CountBeyondTheDataMakesNoEmptyEntries)
{
    struct SCase
    {
        unsigned short m_nCount;
        int m_nWritten;
        std::size_t m_nExpected;
    };
    const SCase cases[] = {
        { 0, 0, 0 },
        { 0, 2, 0 },
        { 65535, 0, 0 },
        { 65535, 2, 2 },
        { 5, 1, 1 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m_nCount << " counted, " << c.m_nWritten << " written");
        CBufFile buf = RelationList(c.m_nCount, c.m_nWritten);
        CBufReader reader(buf.GetBuffer(), buf.GetBufLen());
        std::vector<SPlayerInfoData> list;
        ReadCountedList<unsigned short>(reader, list);
        EXPECT_EQ(list.size(), c.m_nExpected);
    }
}

TEST(ReadCountedList, EntryCutShortIsKeptWithZeros)
{
    CBufFile buf = RelationList(2, 2);
    // Drop the last entry's combat power and VIP level.
    CBufReader reader(buf.GetBuffer(), buf.GetBufLen() - 6);
    std::vector<SPlayerInfoData> list;
    ReadCountedList<unsigned short>(reader, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].m_strName, "p1");
    EXPECT_EQ(list[1].m_nLevel, 10);
    EXPECT_EQ(list[1].m_nZhanli, 0u);
}

TEST(ReadCountedList, ByteCountedListAppendsToWhatIsThere)
{
    CBufFile buf;
    buf.Write<unsigned char>(1);
    buf.Write<unsigned int>(9);
    CBufReader reader(buf.GetBuffer(), buf.GetBufLen());
    // One default entry is already there, so the entry read must land at index 1.
    std::vector<SPlayerInfoData> list(1);
    ReadCountedList<unsigned char>(reader, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].m_nPlayerID, 9u);
}

} // namespace
