/*
 * Builds packages byte by byte and checks what a copy of them shows: the fixed fields of the
 * message's record and the tail behind them. A package starts with two bytes of length, which
 * don't count themselves, and two bytes of type; the body follows. Bodies shorter than, equal to
 * and longer than the fixed part are tried, since the copy has to fill what is missing with zeros
 * and must read nothing beyond the given length.
 */
#include "protocol/CPackageCopy.h"
#include "protocol/MessageCatalogue.h"

#include "CommonFile/CBufFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// One package in a heap block of exactly its own size, so that any read past the length
// field's end is caught by the address sanitizer.
class CExactPackage
{
public:
    // The length written is the size less its own two bytes: an empty body makes 4 bytes with a
    // length of 2. m_nSize has to stay declared before m_pBytes, because members are initialised
    // in that order and the block is allocated by it.
    CExactPackage(unsigned short type, const std::vector<unsigned char>& body)
        : m_nSize(4 + body.size())
        , m_pBytes(new unsigned char[m_nSize])
    {
        unsigned short length = static_cast<unsigned short>(m_nSize - 2);
        std::memcpy(m_pBytes.get(), &length, 2);
        std::memcpy(m_pBytes.get() + 2, &type, 2);
        if (!body.empty())
            std::memcpy(m_pBytes.get() + 4, body.data(), body.size());
    }

    const void* Get() const { return m_pBytes.get(); }

private:
    std::size_t m_nSize;
    std::unique_ptr<unsigned char[]> m_pBytes;
};

// Takes the written bytes out of the buffer, to serve as a package's body.
std::vector<unsigned char> BytesOf(const CBufFile& buf)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(buf.GetBuffer());
    return std::vector<unsigned char>(p, p + buf.GetBufLen());
}

// The smallest package, header alone: the record is larger than what arrived, and its fields still
// have to read as 0.
TEST(PackageCopy, HeaderOnlyPackageReadsEveryFieldAsZero)
{
    CExactPackage package(CS2C_StartBattle::GetTypeID(), {});
    TPackageCopy<CS2C_StartBattle> copy(package.Get());
    const CS2C_StartBattle& msg = copy.Get();
    EXPECT_EQ(msg.m_Header.m_nLength, 2);
    EXPECT_EQ(msg.m_Header.m_nTypeID, 10);
    EXPECT_EQ(msg.m_nBattleType, 0);
    EXPECT_EQ(msg.m_nFighterCount, 0);
    for (unsigned short param : msg.m_nParam)
        EXPECT_EQ(param, 0);
    EXPECT_EQ(msg.m_nSeed, 0u);
    EXPECT_EQ(copy.GetTailLen(), 0u);
    CBufReader tail = copy.GetTailReader();
    EXPECT_EQ(tail.GetBytesLeft(), 0u);
}

TEST(PackageCopy, PackageCutInsideItsFixedPartKeepsWhatArrived)
{
    // 7 body bytes: the result and the first 4 bytes of the account key.
    CExactPackage package(CS2C_AnswerLogin::GetTypeID(), { 0, 0, 0, 0, 0x78, 0x56, 0x34 });
    TPackageCopy<CS2C_AnswerLogin> copy(package.Get());
    // The bytes 78 56 34 are read lowest first, and the key's remaining bytes count as 0, which
    // gives 0x345678.
    EXPECT_EQ(copy.Get().m_nAccountKey, 0x345678u);
    EXPECT_EQ(copy.GetTailLen(), 0u);
}

TEST(PackageCopy, WideFieldIsReadWhereverThePackageLies)
{
    // The package starts at an odd address inside a larger receive buffer.
    std::vector<unsigned char> receive(1 + 24 + 3, 0xEE);
    unsigned char* at = receive.data() + 1;
    // 24 bytes less the two of the length field.
    unsigned short length = 22;
    unsigned short type = CS2C_AnswerLogin::GetTypeID();
    unsigned long long key = 0x0102030405060708ull;
    std::memcpy(at, &length, 2);
    std::memcpy(at + 2, &type, 2);
    std::memset(at + 4, 0, 4);
    std::memcpy(at + 8, &key, 8);
    std::memset(at + 16, 0, 8);

    TPackageCopy<CS2C_AnswerLogin> copy(at);
    // The key is 8 bytes wide, so the copy has to lie on an 8-byte boundary even though its source
    // does not.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(copy.GetData()) % 8, 0u);
    EXPECT_EQ(copy.Get().m_nAccountKey, key);
    // The bytes after the package (0xEE) are not part of it: no tail.
    EXPECT_EQ(copy.GetTailLen(), 0u);
}

// The fixed size includes the 4 header bytes, so the tail is 4 + body - fixed, and 0 when the body
// falls short. A text message with a body of 12 + 9 bytes has 9 left over; a body of 20 where 52
// are expected gives 0 and not a huge unsigned number.
TEST(PackageCopy, TailIsExactlyTheBytesAfterTheFixedPart)
{
    struct SCase
    {
        unsigned short m_nType;
        unsigned int m_nFixed;
        std::size_t m_nBody;
        unsigned int m_nTail;
    };
    const SCase cases[] = {
        // The whole body of an item message is its tail.
        { CS2C_AddProp::GetTypeID(), sizeof(CS2C_AddProp), 60, 60 },
        { CS2C_ResponseMsg::GetTypeID(), sizeof(CS2C_ResponseMsg), 6, 0 },
        { CS2C_ResponseMsg::GetTypeID(), sizeof(CS2C_ResponseMsg), 7, 1 },
        { CS2C_AnswerCreateCharacter::GetTypeID(), sizeof(CS2C_AnswerCreateCharacter), 52, 0 },
        { CS2C_AnswerCreateCharacter::GetTypeID(), sizeof(CS2C_AnswerCreateCharacter), 20, 0 },
        { CS2C_SendTextMsg::GetTypeID(), sizeof(CS2C_SendTextMsg), 12 + 9, 9 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.m_nType << " body " << c.m_nBody);
        std::vector<unsigned char> body(c.m_nBody);
        // Numbers the bytes from 1, so that a tail starting at the wrong place shows a different
        // value.
        for (std::size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<unsigned char>(i + 1);
        CExactPackage package(c.m_nType, body);
        CPackageCopy copy(package.Get(), c.m_nFixed);
        ASSERT_EQ(copy.GetTailLen(), c.m_nTail);
        if (c.m_nTail > 0) {
            // The body begins 4 bytes into the package, hence the 4 taken off the fixed size to
            // find the tail's first byte in it.
            EXPECT_EQ(static_cast<unsigned char>(copy.GetTail()[0]), body[c.m_nFixed - 4]);
        }
    }
}

// Compares a package of 8 bytes with one of 12 that carries a further number behind the same
// field; both have to give the same change of money.
TEST(PackageCopy, ExtraBytesAfterTheFieldsChangeNothing)
{
    CBufFile eight;
    eight.Write<int>(-500);
    CBufFile twelve;
    twelve.Write<int>(-500);
    twelve.Write<int>(0x7FFFFFFF);
    CExactPackage shortOne(CS2C_ModifyMoney::GetTypeID(), BytesOf(eight));
    CExactPackage longOne(CS2C_ModifyMoney::GetTypeID(), BytesOf(twelve));
    TPackageCopy<CS2C_ModifyMoney> a(shortOne.Get());
    TPackageCopy<CS2C_ModifyMoney> b(longOne.Get());
    EXPECT_EQ(a.Get().m_nDelta, -500);
    EXPECT_EQ(b.Get().m_nDelta, -500);
}

TEST(PackageCopy, RecordLongerThanItsCatalogueSizeIsZeroFilled)
{
    // 10 bytes as the catalogue gives; the record's trailing padding reads as 0.
    CExactPackage package(CS2C_StartBossChallenge::GetTypeID(), { 1, 0, 0, 0, 42, 0 });
    TPackageCopy<CS2C_StartBossChallenge> copy(package.Get());
    EXPECT_EQ(copy.Get().m_nSeed, 1u);
    EXPECT_EQ(copy.Get().m_nSceneID, 42);
    EXPECT_EQ(copy.Get().m_Pad10[0], 0);
    EXPECT_EQ(copy.Get().m_Pad10[1], 0);
}

} // namespace
