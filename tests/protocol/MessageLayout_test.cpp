// Sizes and type ids of every record, checked against the catalogues' own numbers, and
// the zero bytes a fresh request puts on the wire.
#include "protocol/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// One catalogue type reduced to plain values, so that records of unrelated types can stand in one
// vector and be compared with a table row by position.
struct SRecordFacts
{
    unsigned short m_nTypeID;
    unsigned int m_nSize;
    unsigned int m_nAlign;
    // Bytes of a freshly constructed request, built over storage full of 0xAA so that a
    // constructor that skips the zero fill shows.
    std::vector<unsigned char> m_vecFresh;
};

// Id, size and alignment come from the type alone. With construct false no object is made and
// m_vecFresh stays empty, so a test that looks at the bytes must pass true.
template <class T> SRecordFacts FactsOf(bool construct)
{
    SRecordFacts facts { T::GetTypeID(), static_cast<unsigned int>(sizeof(T)),
        static_cast<unsigned int>(alignof(T)), {} };
    if (construct) {
        // Placement new needs storage aligned for T; 8 covers records with a 64-bit member, such
        // as the account key of CC2S_CreateCharacter.
        alignas(8) unsigned char storage[sizeof(T)];
        std::memset(storage, 0xAA, sizeof(storage));
        // Without parentheses after T only the constructor itself runs. Writing T() could make the
        // language zero the object first, and a missing zero fill would then go unseen.
        T* record = new (storage) T;
        facts.m_vecFresh.assign(
            reinterpret_cast<unsigned char*>(record), reinterpret_cast<unsigned char*>(record) + sizeof(T));
    }
    return facts;
}

// The index pack makes one FactsOf call per tuple element, in tuple order. The tests match entry i
// with table row i, so a type moved in the tuple needs its row moved too.
template <class Tuple, std::size_t... I>
std::vector<SRecordFacts> AllFacts(bool construct, std::index_sequence<I...>)
{
    return { FactsOf<std::tuple_element_t<I, Tuple>>(construct)... };
}

template <class Tuple> std::vector<SRecordFacts> AllFacts(bool construct)
{
    return AllFacts<Tuple>(construct, std::make_index_sequence<std::tuple_size_v<Tuple>>());
}

// Joins two bytes, low byte first: 50 and 0 give 50, 0 and 1 give 256. The caller must make sure
// that offset + 1 lies inside the vector.
unsigned short U16At(const std::vector<unsigned char>& bytes, std::size_t offset)
{
    return static_cast<unsigned short>(bytes[offset] | bytes[offset + 1] << 8);
}

// The request catalogue: id and bytes on the wire (fixed part for the payload requests).
const std::pair<unsigned short, unsigned int> s_RequestTable[] = { { 0, 52 }, { 1, 48 }, { 2, 4 }, { 3, 4 },
    { 4, 6 }, { 5, 4 }, { 6, 6 }, { 7, 4 }, { 9, 6 }, { 10, 8 }, { 12, 8 }, { 13, 6 }, { 14, 4 }, { 15, 4 },
    { 16, 12 }, { 17, 12 }, { 18, 10 }, { 19, 12 }, { 20, 18 }, { 21, 40 }, { 22, 4 }, { 23, 6 }, { 24, 4 },
    { 25, 8 }, { 26, 6 }, { 27, 14 }, { 28, 10 }, { 29, 14 }, { 30, 10 }, { 31, 12 }, { 32, 18 }, { 33, 12 },
    { 34, 20 }, { 35, 6 }, { 36, 12 }, { 37, 8 }, { 38, 20 }, { 39, 40 }, { 40, 12 }, { 41, 12 }, { 42, 12 },
    { 43, 12 }, { 44, 8 }, { 45, 12 }, { 46, 4 }, { 47, 6 }, { 48, 4 }, { 49, 12 }, { 50, 12 }, { 51, 6 },
    { 52, 4 }, { 53, 4 }, { 54, 4 }, { 55, 24 }, { 56, 12 }, { 57, 12 }, { 58, 12 }, { 61, 16 }, { 62, 12 },
    { 63, 12 }, { 64, 8 }, { 65, 28 }, { 66, 32 }, { 67, 8 }, { 68, 8 }, { 69, 8 }, { 70, 12 }, { 71, 8 },
    { 72, 8 }, { 73, 12 }, { 74, 28 }, { 75, 8 }, { 76, 8 }, { 77, 8 }, { 78, 28 }, { 79, 12 }, { 80, 4 },
    { 81, 4 }, { 82, 4 }, { 83, 24 }, { 85, 16 }, { 86, 16 }, { 87, 20 }, { 88, 16 }, { 89, 12 }, { 90, 10 },
    { 91, 6 }, { 92, 28 }, { 93, 12 }, { 94, 4 }, { 95, 12 }, { 96, 6 }, { 98, 28 }, { 99, 6 } };

// An expected server message. m_bTail chooses the size check: exact when a tail follows, otherwise
// with room for trailing padding.
struct SServerRow
{
    unsigned short m_nTypeID;
    unsigned int m_nFixed;
    bool m_bTail;
};

// The server message catalogue: id, fixed part, whether a tail follows.
const SServerRow s_ServerTable[] = { { 0, 10, true }, { 1, 24, true }, { 2, 56, true }, { 3, 4, false },
    { 4, 6, false }, { 5, 6, false }, { 6, 8, false }, { 7, 10, false }, { 8, 4, false }, { 9, 8, false },
    { 10, 24, true }, { 11, 6, true }, { 12, 8, false }, { 13, 8, false }, { 14, 8, false }, { 15, 8, false },
    { 16, 8, false }, { 17, 8, false }, { 18, 8, false }, { 19, 8, false }, { 20, 4, true }, { 21, 8, false },
    { 22, 12, false }, { 23, 8, false }, { 24, 8, false }, { 25, 4, false }, { 26, 12, false },
    { 27, 12, false }, { 28, 4, false }, { 29, 12, false }, { 30, 12, false }, { 31, 16, false },
    { 32, 16, false }, { 33, 18, false }, { 34, 16, false }, { 35, 4, false }, { 36, 6, false },
    { 37, 4, false }, { 38, 12, false }, { 39, 6, false }, { 40, 14, false }, { 41, 10, false },
    { 42, 14, false }, { 43, 10, false }, { 44, 12, false }, { 45, 18, false }, { 46, 12, false },
    { 47, 20, false }, { 48, 12, false }, { 49, 12, false }, { 50, 4, false }, { 51, 32, false },
    { 52, 40, false }, { 53, 6, false }, { 54, 6, false }, { 55, 6, false }, { 56, 8, false },
    { 57, 16, false }, { 58, 12, true }, { 59, 12, true }, { 60, 12, true }, { 61, 56, false },
    { 62, 4, false }, { 63, 16, true }, { 64, 12, true }, { 65, 6, false }, { 66, 4, false },
    { 67, 4, false }, { 68, 4, false }, { 69, 12, true }, { 70, 6, false }, { 71, 12, false },
    { 72, 16, true }, { 73, 28, false }, { 74, 28, false }, { 75, 12, false }, { 76, 4, true },
    { 77, 24, true }, { 78, 32, false }, { 80, 16, true }, { 81, 20, true }, { 82, 24, true },
    { 83, 20, true }, { 84, 32, false }, { 86, 12, true }, { 87, 8, true }, { 88, 20, false },
    { 89, 8, true }, { 90, 16, true }, { 91, 12, true }, { 92, 10, true }, { 94, 10, true } };

TEST(RequestCatalogue, EveryRequestHasItsIdAndWireSize)
{
    std::vector<SRecordFacts> facts = AllFacts<RequestTypes>(true);
    // A fatal check, since the loop below indexes the table with the positions of facts; with more
    // facts than rows it would read past the table's end.
    ASSERT_EQ(facts.size(), std::size(s_RequestTable));
    for (std::size_t i = 0; i < facts.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "request " << s_RequestTable[i].first);
        EXPECT_EQ(facts[i].m_nTypeID, s_RequestTable[i].first);
        EXPECT_EQ(facts[i].m_nSize, s_RequestTable[i].second);
    }
}

TEST(RequestCatalogue, FreshRequestIsItsHeaderFollowedByZeros)
{
    for (const SRecordFacts& facts : AllFacts<RequestTypes>(true)) {
        SCOPED_TRACE(testing::Message() << "request " << facts.m_nTypeID);
        const std::vector<unsigned char>& bytes = facts.m_vecFresh;
        // The length field leaves out its own two bytes, so a 52-byte request holds 50 and a bare
        // 4-byte header holds 2.
        EXPECT_EQ(U16At(bytes, 0), facts.m_nSize - 2);
        EXPECT_EQ(U16At(bytes, 2), facts.m_nTypeID);
        // The header takes bytes 0 to 3. Behind it, a byte still at 0xAA means that the
        // constructor left it alone, be it a field or padding.
        for (std::size_t i = 4; i < bytes.size(); ++i)
            ASSERT_EQ(bytes[i], 0) << "byte " << i;
    }
}

TEST(RequestCatalogue, UnusedIdsAreNeverSent)
{
    for (const SRecordFacts& facts : AllFacts<RequestTypes>(false))
        for (unsigned short unused : { 8, 11, 59, 60, 84, 97 })
            EXPECT_NE(facts.m_nTypeID, unused);
}

TEST(ServerMessageCatalogue, EveryMessageHasItsIdAndFixedPart)
{
    std::vector<SRecordFacts> facts = AllFacts<ServerMessageTypes>(false);
    ASSERT_EQ(facts.size(), std::size(s_ServerTable));
    for (std::size_t i = 0; i < facts.size(); ++i) {
        const SServerRow& row = s_ServerTable[i];
        SCOPED_TRACE(testing::Message() << "message " << row.m_nTypeID);
        EXPECT_EQ(facts[i].m_nTypeID, row.m_nTypeID);
        EXPECT_LT(facts[i].m_nTypeID, SERVER_MESSAGE_SLOTS);
        if (row.m_bTail) {
            // The tail begins right after the record.
            EXPECT_EQ(facts[i].m_nSize, row.m_nFixed);
        } else {
            // The bytes the client reads, rounded up to the record's alignment.
            EXPECT_GE(facts[i].m_nSize, row.m_nFixed);
            // Both sizes are unsigned, so a record smaller than its fixed part would wrap to a
            // huge difference and fail here as well. With alignment 4, a fixed part of 10 allows
            // only size 12, as 16 would already be 6 bytes over.
            EXPECT_LT(facts[i].m_nSize - row.m_nFixed, facts[i].m_nAlign);
            EXPECT_EQ(facts[i].m_nSize % facts[i].m_nAlign, 0u);
        }
    }
}

TEST(RequestLayout, LoginPaddingStaysZeroOnceFilled)
{
    CC2S_Login login;
    // The last character of each text is not touched, so the zero the constructor put there still
    // ends the string.
    std::memset(login.m_szAccount, 'a', sizeof(login.m_szAccount) - 1);
    std::memset(login.m_szPassword, 'p', sizeof(login.m_szPassword) - 1);
    // Two bytes of 0xFF show where the field lies, at 48 and 49, and leave 50 and 51 to complete
    // the 52 bytes.
    login.m_nSdkSupplier = 0xFFFF;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&login);
    EXPECT_EQ(bytes[0], 50);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[48], 0xFF);
    EXPECT_EQ(bytes[49], 0xFF);
    EXPECT_EQ(bytes[50], 0);
    EXPECT_EQ(bytes[51], 0);
}

TEST(RequestLayout, CreateCharacterKeyIsAfterFourZeroBytes)
{
    CC2S_CreateCharacter create;
    // Eight different bytes show both place and byte order: the lowest, 0x88, must come first at 8
    // and the highest, 0x11, last at 15.
    create.m_nAccountKey = 0x1122334455667788ull;
    create.m_nCreateFlag = 1;
    create.m_nWorkID = 6;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&create);
    EXPECT_EQ(bytes[0], 46);
    EXPECT_EQ(bytes[2], 1);
    // The header ends at 4 and the key, aligned to 8, starts at 8. These bytes belong to no field,
    // so only a zero fill of the whole record clears them.
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(bytes[i], 0) << "byte " << i;
    EXPECT_EQ(bytes[8], 0x88);
    EXPECT_EQ(bytes[15], 0x11);
    EXPECT_EQ(bytes[16], 1);
    EXPECT_EQ(bytes[20], 6);
    for (int i = 44; i < 48; ++i)
        EXPECT_EQ(bytes[i], 0) << "byte " << i;
}

} // namespace
