/*
 * Checks how a record and its payload are framed as one package. Each test fills a CBufFile,
 * passes it with a record to SendWithPayload and reads the outcome from CRecordingSender, which
 * keeps the length of each Send and the bytes of them all joined together. Sending writes the
 * length into the record itself, so some tests also look at its header afterwards. Expected are
 * the record first, then the payload if there is one, and no Send at all when the package is too
 * large.
 */
#include "protocol/ChatMessages.h"
#include "protocol/MailMessages.h"
#include "protocol/SendWithPayload.h"

#include "CommonFile/CBufFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the player or the connection: records every queued block.
class CRecordingSender
{
public:
    void Send(const void* data, int len)
    {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        m_vecCalls.push_back(len);
        m_vecBytes.insert(m_vecBytes.end(), p, p + len);
    }

    std::vector<int> m_vecCalls;
    std::vector<unsigned char> m_vecBytes;
};

TEST(SendWithPayload, ChatLineLeavesAsOnePackage)
{
    CBufFile payload;
    payload.Write(std::string("Bob hello"));
    // Nine characters and the closing NUL.
    ASSERT_EQ(payload.GetBufLen(), 10u);
    CC2S_SendTextMsg msg;
    msg.m_nChannel = 3;
    msg.m_nNameLength = 3;
    CRecordingSender sender;

    ASSERT_TRUE(SendWithPayload(sender, msg, payload));
    EXPECT_EQ(sender.m_vecCalls, (std::vector<int> { 16, 10 }));
    ASSERT_EQ(sender.m_vecBytes.size(), 26u);
    // The length field counts record and payload: one package of 26 bytes.
    EXPECT_EQ(sender.m_vecBytes[0] | sender.m_vecBytes[1] << 8, 24);
    EXPECT_EQ(sender.m_vecBytes[2], 85);
    // Skips the 16-byte record and leaves out the NUL.
    EXPECT_EQ(std::string(sender.m_vecBytes.begin() + 16, sender.m_vecBytes.end() - 1), "Bob hello");
}

TEST(SendWithPayload, SendingTheSameRecordAgainDoesNotGrowItsLength)
{
    CBufFile payload;
    payload.Write<unsigned short>(1);
    payload.Write<unsigned long long>(42);
    CC2S_ReceiveOrDeleteEmail msg;
    msg.m_nOperation = 3;
    CRecordingSender first;
    CRecordingSender second;
    ASSERT_TRUE(SendWithPayload(first, msg, payload));
    ASSERT_TRUE(SendWithPayload(second, msg, payload));
    // The second send starts with a length already raised to 32. It must be worked out anew from
    // the sizes; adding 10 again would give 42.
    EXPECT_EQ(first.m_vecBytes, second.m_vecBytes);
    EXPECT_EQ(msg.m_Header.m_nLength, 22 + 10);
}

TEST(SendWithPayload, EmptyPayloadSendsTheRecordAlone)
{
    CBufFile payload;
    CC2S_ReceiveOrDeleteEmail msg;
    CRecordingSender sender;
    ASSERT_TRUE(SendWithPayload(sender, msg, payload));
    // One call only: an empty payload must not cause a Send of length 0.
    EXPECT_EQ(sender.m_vecCalls, (std::vector<int> { 24 }));
    EXPECT_EQ(msg.m_Header.m_nLength, 22);
}

TEST(SendWithPayload, PackageTooLargeToFrameIsNotSent)
{
    // 8,188 mail ids fit one package with the record (length 65,530); one more would not.
    struct SCase
    {
        unsigned int m_nIds;
        bool m_bSent;
    };
    // A payload is 2 bytes and 8 per id: 8188 ids make 65,506 bytes, 65,530 with the record, while
    // 8189 make 65,538 in all. With 9000 the length would be 72,024, which a 16-bit field would
    // show as 6,488.
    for (SCase c : { SCase { 8188, true }, SCase { 8189, false }, SCase { 9000, false } }) {
        SCOPED_TRACE(c.m_nIds);
        CBufFile payload;
        payload.Write<unsigned short>(static_cast<unsigned short>(c.m_nIds));
        for (unsigned int i = 0; i < c.m_nIds; ++i)
            payload.Write<unsigned long long>(i);
        CC2S_ReceiveOrDeleteEmail msg;
        CRecordingSender sender;
        EXPECT_EQ(SendWithPayload(sender, msg, payload), c.m_bSent);
        EXPECT_EQ(sender.m_vecCalls.empty(), !c.m_bSent);
    }
}

TEST(SendWithPayload, APackageOfExactlyTheLargestLengthIsSent)
{
    // The 24-byte mail record counts 22 after its length field: 65,511 payload bytes make
    // the largest length, 65,533, a package of 65,535 bytes.
    struct SCase
    {
        unsigned int m_nPayload;
        bool m_bSent;
    };
    for (SCase c : { SCase { 65510, true }, SCase { 65511, true }, SCase { 65512, false } }) {
        SCOPED_TRACE(c.m_nPayload);
        CBufFile payload;
        const std::vector<char> bytes(c.m_nPayload, 'x');
        // The byte count goes in as a 16-bit number. The largest case, 65,512, still fits, and the
        // check below proves that nothing was cut off.
        payload.Write(bytes.data(), static_cast<unsigned short>(bytes.size()));
        ASSERT_EQ(payload.GetBufLen(), c.m_nPayload);
        CC2S_ReceiveOrDeleteEmail msg;
        CRecordingSender sender;
        EXPECT_EQ(SendWithPayload(sender, msg, payload), c.m_bSent);
        if (c.m_bSent) {
            EXPECT_EQ(sender.m_vecCalls, (std::vector<int> { 24, static_cast<int>(c.m_nPayload) }));
            EXPECT_EQ(msg.m_Header.m_nLength, 22 + c.m_nPayload);
            EXPECT_EQ(sender.m_vecBytes.size(), 2 + msg.m_Header.m_nLength);
        } else {
            EXPECT_TRUE(sender.m_vecCalls.empty());
        }
    }
}

} // namespace
