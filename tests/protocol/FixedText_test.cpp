/*
 * Puts texts into the fixed character arrays of message records and reads them back. Writing cuts
 * a text so that a closing NUL still fits and clears the rest of the array; reading stops at the
 * first NUL or at the array's end.
 */
#include "protocol/FixedText.h"
#include "protocol/LoginMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(FixedText, NameIsCutToTwentyTwoAndTerminatedAtOffset44)
{
    struct SCase
    {
        std::string m_strName;
        std::string m_strSent;
    };
    const SCase cases[] = {
        { "", "" },
        { "Aria", "Aria" },
        { std::string(22, 'n'), std::string(22, 'n') },
        { std::string(30, 'x'), std::string(22, 'x') },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_strName);
        CC2S_CreateCharacter create;
        SetFixedText(create.m_szName, c.m_strName);
        const char* bytes = reinterpret_cast<const char*>(&create);
        // The name's array begins at byte 22 of the record. With 22 characters it reaches byte 43,
        // so the NUL is at 44, and the bytes up to 48 stay 0.
        EXPECT_EQ(std::string(bytes + 22), c.m_strSent);
        EXPECT_EQ(bytes[44], 0);
        for (std::size_t i = 22 + c.m_strSent.size(); i < 48; ++i)
            ASSERT_EQ(bytes[i], 0) << "byte " << i;
    }
}

TEST(FixedText, ShorterTextOverALongerOneLeavesNoOldBytes)
{
    CC2S_Login login;
    SetFixedText(login.m_szAccount, "a-rather-long-account");
    SetFixedText(login.m_szAccount, "ab");
    // "ab" takes bytes 0 and 1; from there on nothing of the longer account may remain.
    for (std::size_t i = 2; i < sizeof(login.m_szAccount); ++i)
        ASSERT_EQ(login.m_szAccount[i], 0) << "byte " << i;
}

TEST(FixedText, AccountAndPasswordNeverSpillIntoTheNextField)
{
    CC2S_Login login;
    SetFixedText(login.m_szAccount, std::string(40, 'a'));
    SetFixedText(login.m_szPassword, std::string(40, 'p'));
    login.m_nSdkSupplier = 7;
    // One character fewer than the array holds, in both fields, which leaves room for the NUL.
    EXPECT_EQ(std::string(login.m_szAccount), std::string(23, 'a'));
    EXPECT_EQ(std::string(login.m_szPassword), std::string(19, 'p'));
    EXPECT_EQ(login.m_nSdkSupplier, 7);
}

TEST(FixedText, ReceivedNameWithoutNulStopsAtTheArray)
{
    // The server owes a NUL inside the array; without one the text ends at 22 characters
    // and nothing after the array is read.
    CS2C_AnswerCreateCharacter answer;
    // Fills the whole record, so no NUL behind the array can end the text by chance.
    std::memset(static_cast<void*>(&answer), 'z', sizeof(answer));
    EXPECT_EQ(GetFixedText(answer.m_szName), std::string(22, 'z'));

    std::memcpy(answer.m_szName, "Bo\0junk", 7);
    EXPECT_EQ(GetFixedText(answer.m_szName), "Bo");
}

} // namespace
