// Readers of the records that travel in message tails. Every reader runs over a heap
// block of exactly the bytes given, so a read past them is caught by the sanitizer.
#include "protocol/ConsortiaRankingData.h"
#include "protocol/PlayerEmail.h"
#include "protocol/PlayerGroupBattleRanking.h"
#include "protocol/PlayerPvPRankingData.h"
#include "protocol/PlayerRankingData.h"
#include "protocol/SPlayerInfoData.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

class CExactBytes
{
public:
    // Copies the first count bytes of buf, which must hold at least that many; a smaller count
    // cuts a record short. For 0 one byte is allocated, yet the reader is told of none.
    CExactBytes(const CBufFile& buf, unsigned int count)
        : m_nCount(count)
        , m_pBytes(new char[count > 0 ? count : 1])
    {
        if (count > 0)
            std::memcpy(m_pBytes.get(), buf.GetBuffer(), count);
    }

    // The reader is handed the address of this object's block, so keep the object for as long as
    // the reader is in use.
    CBufReader Reader() const { return CBufReader(m_pBytes.get(), m_nCount); }

private:
    unsigned int m_nCount;
    std::unique_ptr<char[]> m_pBytes;
};

// Writes 15 bytes plus the name's length: 4 + 2, the name and its NUL, then 2 + 4 + 2. The numbers
// are fixed and must agree with those in ExpectSummary.
void WriteSummary(CBufFile& buf, const std::string& name)
{
    buf.Write<unsigned int>(70001);
    buf.Write<unsigned short>(3);
    buf.Write(name);
    buf.Write<unsigned short>(45);
    buf.Write<unsigned int>(123456);
    buf.Write<unsigned short>(9);
}

// Takes the summary type by reference, so the ranking entries can be passed as well.
void ExpectSummary(const SPlayerInfoData& info, const std::string& name)
{
    EXPECT_EQ(info.m_nPlayerID, 70001u);
    EXPECT_EQ(info.m_nWorkID, 3);
    EXPECT_EQ(info.m_strName, name);
    EXPECT_EQ(info.m_nLevel, 45);
    EXPECT_EQ(info.m_nZhanli, 123456u);
    EXPECT_EQ(info.m_nVIPLevel, 9);
}

TEST(PlayerInfoData, EmptyNameIsFifteenBytes)
{
    CBufFile buf;
    WriteSummary(buf, "");
    // Four bytes that are not part of the summary: if it reads too much or too little, the number
    // left over is no longer four.
    buf.Write<unsigned int>(0xCAFEF00D);
    CExactBytes bytes(buf, buf.GetBufLen());
    CBufReader reader = bytes.Reader();
    SPlayerInfoData info(reader);
    ExpectSummary(info, "");
    EXPECT_EQ(reader.GetBytesLeft(), 4u);
}

TEST(PlayerInfoData, EveryCutShortSummaryReadsWhatIsThereAndZeros)
{
    // "Mira": id 0-3, profession 4-5, name 6-10 with its NUL, level 11-12, combat power
    // 13-16, VIP level 17-18. A field wholly before the cut is read, one wholly after it
    // is 0, and the reader ends exactly at the cut.
    CBufFile buf;
    WriteSummary(buf, "Mira");
    ASSERT_EQ(buf.GetBufLen(), 19u);
    for (unsigned int cut = 0; cut <= 19; ++cut) {
        SCOPED_TRACE(testing::Message() << "bytes " << cut);
        CExactBytes bytes(buf, cut);
        CBufReader reader = bytes.Reader();
        SPlayerInfoData info(reader);
        // Holds for cuts inside a field too: with 15 bytes, the two that are there of the combat
        // power are used up, not left for a later read.
        EXPECT_EQ(reader.GetBytesLeft(), 0u);
        // Cuts 1 to 3 leave part of the id; neither this check nor the next applies, so what a
        // broken number reads as stays open. The other numbers are treated alike: 5 for the
        // profession, 12 for the level, 14 to 16 for combat power, 18 for VIP level.
        if (cut >= 4) {
            EXPECT_EQ(info.m_nPlayerID, 70001u);
        }
        if (cut == 0) {
            EXPECT_EQ(info.m_nPlayerID, 0u);
        }
        if (cut >= 6) {
            EXPECT_EQ(info.m_nWorkID, 3);
        }
        if (cut <= 4) {
            EXPECT_EQ(info.m_nWorkID, 0);
        }
        // The name starts at 6, so 8 bytes give "Mi". With 10 all four letters are there though
        // the NUL is not, and substr clips greater lengths, such as 13 for the full 19 bytes.
        EXPECT_EQ(info.m_strName, std::string("Mira").substr(0, cut > 6 ? cut - 6 : 0));
        if (cut >= 13) {
            EXPECT_EQ(info.m_nLevel, 45);
        }
        if (cut <= 11) {
            EXPECT_EQ(info.m_nLevel, 0);
        }
        if (cut >= 17) {
            EXPECT_EQ(info.m_nZhanli, 123456u);
        }
        if (cut <= 13) {
            EXPECT_EQ(info.m_nZhanli, 0u);
        }
        if (cut == 19) {
            EXPECT_EQ(info.m_nVIPLevel, 9);
        }
        if (cut <= 17) {
            EXPECT_EQ(info.m_nVIPLevel, 0);
        }
    }
}

TEST(PlayerInfoData, NameWithoutNulEndsTheRecord)
{
    CBufFile buf;
    buf.Write<unsigned int>(5);
    buf.Write<unsigned short>(1);
    // Writing with a length adds no NUL, so the text runs to the end of the data and nothing is
    // left for the level or what follows it.
    buf.Write("Nameless", 8);
    CExactBytes bytes(buf, buf.GetBufLen());
    CBufReader reader = bytes.Reader();
    SPlayerInfoData info(reader);
    EXPECT_EQ(info.m_strName, "Nameless");
    EXPECT_EQ(info.m_nLevel, 0);
    EXPECT_EQ(info.m_nVIPLevel, 0);
}

TEST(RankingEntries, ReadTheSummaryThenTheirOwnValues)
{
    CBufFile buf;
    WriteSummary(buf, "Top");
    buf.Write<unsigned int>(2);
    WriteSummary(buf, "Arena");
    buf.Write<unsigned int>(11);
    buf.Write<unsigned int>(12);
    buf.Write<unsigned int>(13);
    WriteSummary(buf, "Climber");
    buf.Write<unsigned short>(37);
    CExactBytes bytes(buf, buf.GetBufLen());
    // One reader passes through all three entries, 22 + 32 + 24 bytes, so an entry that takes a
    // wrong amount spoils those behind it or the final count of zero.
    CBufReader reader = bytes.Reader();

    PlayerRankingData ranking(reader);
    ExpectSummary(ranking, "Top");
    EXPECT_EQ(ranking.m_nRanking, 2u);
    // The three arena values are read past, so the next entry starts in the right place.
    PlayerPvPRankingData arena(reader);
    ExpectSummary(arena, "Arena");
    PlayerGroupBattleRanking tower(reader);
    ExpectSummary(tower, "Climber");
    EXPECT_EQ(tower.m_nTiankongtaLevel, 37);
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
}

TEST(RankingEntries, DefaultsAreEmpty)
{
    PlayerRankingData ranking;
    EXPECT_EQ(ranking.m_nPlayerID, 0u);
    EXPECT_TRUE(ranking.m_strName.empty());
    EXPECT_EQ(ranking.m_nRanking, 0u);
}

TEST(ConsortiaRankingData, ReadsBothTextsAndTheNumbersAroundThem)
{
    CBufFile buf;
    buf.Write<unsigned int>(88);
    buf.Write(std::string("Iron Wolves"));
    // The bytes of the two values all differ, which shows swapped fields or a wrong byte order.
    buf.Write<unsigned int>(0x01020304);
    buf.Write<unsigned int>(0xA0B0C0D0);
    buf.Write(std::string("Chief"));
    buf.Write<unsigned char>(4);
    buf.Write<unsigned char>(17);
    buf.Write<unsigned int>(5000);
    CExactBytes bytes(buf, buf.GetBufLen());
    CBufReader reader = bytes.Reader();
    ConsortiaRankingData guild(reader);
    EXPECT_EQ(guild.m_nConsortiaID, 88u);
    EXPECT_EQ(guild.m_strName, "Iron Wolves");
    EXPECT_EQ(guild.m_nValue1, 0x01020304u);
    EXPECT_EQ(guild.m_nValue2, 0xA0B0C0D0u);
    EXPECT_EQ(guild.m_strText, "Chief");
    EXPECT_EQ(guild.m_nLevel, 4);
    EXPECT_EQ(guild.m_nPopulation, 17);
    EXPECT_EQ(guild.m_nMinFightingForce, 5000u);
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
}

TEST(PlayerEmail, ReadsEveryFieldInOrder)
{
    CBufFile buf;
    // Needs more than 32 bits: a reader that took only the low half would get 1.
    buf.Write<unsigned long long>(0x100000001ull);
    buf.Write(std::string("Title"));
    buf.Write(std::string("Body"));
    buf.Write(std::string("G#500,D#20"));
    buf.Write<unsigned int>(9);
    buf.Write(std::string("System"));
    buf.Write<unsigned char>(2);
    buf.Write(std::string("today"));
    CExactBytes bytes(buf, buf.GetBufLen());
    CBufReader reader = bytes.Reader();
    PlayerEmail mail(reader);
    EXPECT_EQ(mail.m_nMailID, 0x100000001ull);
    EXPECT_EQ(mail.m_strTitle, "Title");
    EXPECT_EQ(mail.m_strContent, "Body");
    EXPECT_EQ(mail.m_strAttachment, "G#500,D#20");
    EXPECT_EQ(mail.m_nValue, 9u);
    EXPECT_EQ(mail.m_strText2, "System");
    EXPECT_EQ(mail.m_nMailbox, 2);
    EXPECT_EQ(mail.m_strText3, "today");
}

TEST(PlayerEmail, MailCutAfterItsTitleHasEmptyTextsAndZeros)
{
    CBufFile buf;
    buf.Write<unsigned long long>(7);
    buf.Write(std::string("Title"));
    // The data ends right after the title's NUL, so every later read starts with no bytes left and
    // must give an empty text or 0.
    CExactBytes bytes(buf, buf.GetBufLen());
    CBufReader reader = bytes.Reader();
    PlayerEmail mail(reader);
    EXPECT_EQ(mail.m_strTitle, "Title");
    EXPECT_TRUE(mail.m_strContent.empty());
    EXPECT_TRUE(mail.m_strAttachment.empty());
    EXPECT_EQ(mail.m_nValue, 0u);
    EXPECT_EQ(mail.m_nMailbox, 0);
    EXPECT_TRUE(mail.m_strText3.empty());
}

} // namespace
