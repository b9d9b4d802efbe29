/*
 * Checks mail and welfare records: reading them from blocks, remembering the newest mail id, and
 * turning attachments into grants for a player. WriteMail, WriteWelfare and RewardBlock write the
 * wire format that CRewardData reads; grants are watched through an event log attached to the
 * player before the mail is received. Some state lies outside the model: the settings store holds
 * the largest mail id and the new-mail flag, the logger takes dropped attachments, and SRand feeds
 * the making of items. Tests therefore reset, clear or seed what they depend on.
 */
#include "model/CRewardData.h"

#include "HeapBytes.h"
#include "SocialWorld.h"
#include "engine/CFrameDriver.h"
#include "engine/CLogger.h"
#include "engine/CSettingsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

namespace {

class RewardDataTest : public CSocialWorld
{
protected:
    // Its path is the folder where the settings file is written, which the burst test reads back.
    CSettingsScope m_Settings;
};

void WriteMail(CBufFile& buf, unsigned long long id, const std::string& attachment, unsigned char mailbox = 2)
{
    buf.Write(id);
    buf.Write(std::string("Title"));
    buf.Write(std::string("Body"));
    buf.Write(attachment);
    buf.Write<unsigned int>(0);
    buf.Write(std::string("from"));
    buf.Write(mailbox);
    buf.Write(std::string("date"));
}

// The key is built from type and value, so type 1 with value 11 gives "1_11" and a lookup can
// prove which record it found.
void WriteWelfare(CBufFile& buf, unsigned char type, unsigned int value)
{
    buf.Write(std::to_string(type) + "_" + std::to_string(value));
    buf.Write(value);
    buf.Write<unsigned long long>(1000);
    buf.Write(type);
}

// Writes the welfare part and then the mail part, each behind its own marker. A count of 0xFFFF is
// written without entries, and without its marker the welfare part has no count either.
CBufFile RewardBlock(int welfareCount, int mailCount, bool welfareMarker = true)
{
    CBufFile buf;
    buf.Write<unsigned short>(welfareMarker ? 0xFFFF : 0);
    if (welfareMarker) {
        buf.Write<unsigned short>(static_cast<unsigned short>(welfareCount));
        for (int i = 0; i < welfareCount && welfareCount != 0xFFFF; ++i)
            WriteWelfare(buf, static_cast<unsigned char>(i), 10u + i);
    }
    buf.Write<unsigned short>(0xFFFF);
    buf.Write<unsigned short>(static_cast<unsigned short>(mailCount));
    for (int i = 0; i < mailCount && mailCount != 0xFFFF; ++i)
        WriteMail(buf, 100u + i, "G#1");
    return buf;
}

TEST_F(RewardDataTest, BlockCountsOfFfffKeepAndZeroClears)
{
    CHeapBytes first(RewardBlock(2, 3));
    CBufReader in1 = first.Reader();
    CReference<CRewardData> data(new CRewardData(in1));
    EXPECT_EQ(data->GetWelfareRecords().size(), 2u);
    ASSERT_EQ(data->GetEmailList().size(), 3u);
    EXPECT_EQ(data->GetEmailList()[2].m_nMailID, 102u);
    EXPECT_FALSE(data->IsNewPlayer()); // a type 0 record is there
    PlayerWelfareRecord record;
    ASSERT_TRUE(data->GetWelfareRecordByType(1, record));
    EXPECT_EQ(record.m_strKey, "1_11");

    // A count of 0xFFFF means unchanged, so 2 records and 3 mails remain. It is not a length, and
    // no entries follow it.
    CHeapBytes keep(RewardBlock(0xFFFF, 0xFFFF));
    CBufReader in2 = keep.Reader();
    data->Init(in2);
    EXPECT_EQ(data->GetWelfareRecords().size(), 2u);
    EXPECT_EQ(data->GetEmailList().size(), 3u);

    // A count of 0 is a real, empty list and clears what was there. With the type 0 record gone,
    // the player counts as new again.
    CHeapBytes clear(RewardBlock(0, 0));
    CBufReader in3 = clear.Reader();
    data->Init(in3);
    EXPECT_TRUE(data->GetWelfareRecords().empty());
    EXPECT_TRUE(data->GetEmailList().empty());
    EXPECT_TRUE(data->IsNewPlayer());

    // Each part is judged by its own marker: skipping the welfare part must not keep the mail from
    // being read.
    CHeapBytes skipWelfare(RewardBlock(0, 1, false));
    CBufReader in4 = skipWelfare.Reader();
    data->Init(in4);
    EXPECT_EQ(data->GetEmailList().size(), 1u);
}

TEST_F(RewardDataTest, OnlyAMailIdAboveTheStoredOneRaisesTheNewMailFlag)
{
    struct Case
    {
        const char* stored; // null: never stored
        unsigned long long id; // the largest id of the login mails
        bool raised;
        const char* maxAfter;
    };
    // Ids are compared as unsigned 64-bit numbers. As text, "10" would sort below "9"; as a signed
    // number, the last stored value would be -1 and lie below 5.
    const Case cases[] = {
        { nullptr, 0, false, "0" }, // no mails
        { nullptr, 7, true, "7" },
        { "9", 9, false, "9" },
        { "9", 10, true, "10" },
        { "18446744073709551615", 5, false, "18446744073709551615" },
    };
    for (const Case& c : cases) {
        // Settings outlive the loop's turn, so without the reset a flag raised by one case would
        // show in the next.
        CSettingsStore::Inst().Reset();
        if (c.stored)
            CSettingsStore::Inst().SetString("maxEmailID", c.stored);
        CBufFile buf;
        if (c.id != 0)
            WriteMail(buf, c.id, "");
        CHeapBytes bytes(buf);
        CBufReader in = bytes.Reader();
        CReference<CRewardData> data(new CRewardData());
        data->InitEmail(in, c.id != 0 ? 1 : 0);
        EXPECT_EQ(CSettingsStore::Inst().GetBool("hasNewEmail", false), c.raised) << c.id;
        EXPECT_EQ(CSettingsStore::Inst().GetString("maxEmailID", "0"), c.maxAfter) << c.id;
    }
}

// A file that does not exist reads as an empty string, which is what the check inside the burst's
// frame relies on.
std::string StoredFile(const std::string& folder)
{
    std::ifstream file(folder + CSettingsStore::FILE_NAME);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// 1,000 new mails in one frame, each above every id seen: one write at the frame's end,
// of the last id. A write per mail (each syncs to disk) held such a frame 12.5 s under
// the sanitizers; the bound is loose enough for a loaded machine.
TEST_F(RewardDataTest, ABurstOfNewMailsIsWrittenOnceAtTheEndOfTheFrame)
{
    CSettingsStore::Inst().Reset();
    CReference<CRewardData> data(new CRewardData());
    const auto begin = std::chrono::steady_clock::now();
    // Rising ids make each mail a new maximum, so every one of them changes the stored setting.
    for (unsigned long long id = 1; id <= 1000; ++id) {
        PlayerEmail mail;
        mail.m_nMailID = id;
        data->AddEmail(mail);
    }
    EXPECT_EQ(StoredFile(m_Settings.Path()), "") << "nothing written inside the frame";
    // The end of the frame is what writes the settings out; before it, the new maximum is held in
    // memory only.
    CFrameDriver::Inst().Frame();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
    EXPECT_NE(StoredFile(m_Settings.Path()).find("maxEmailID=1000\n"), std::string::npos);
    EXPECT_FALSE(CSettingsStore::Inst().HasUnwritten());
}

TEST_F(RewardDataTest, AttachmentEntriesGrantInOrderAndMalformedOnesGrantNothing)
{
    std::unique_ptr<CPlayer> player = MakeSocialPlayer();
    CPlayerEventLog events(*player);
    PlayerEmail mail;
    // Entries are split at commas, each a kind and a number. X is no known kind, "E" lacks a
    // number, "#3" lacks a kind and 999 names no item, so those four give nothing. The others
    // grant in their order.
    mail.m_strAttachment = "G#500,D#20,X#5,E,#3,E#999,C#7,E#1";
    CRewardData::ReceiveEmail(mail, player.get());
    EXPECT_EQ(events.m_Events, (std::vector<std::string> { "11:500", "12:20", "19:7", "5:0/1" }));
    EXPECT_EQ(player->GetPropCount(0, 1), 1u);
}

// Each number is read as its table width gives it and must fit the grant: anything else
// drops that attachment with one log line, never wraps into another amount.
TEST_F(RewardDataTest, AttachmentNumbersOutOfRangeDropTheirAttachmentWithOneLogLine)
{
    struct Case
    {
        const char* attachment;
        std::vector<std::string> events;
        size_t dropped;
    };
    // The whole text after # must be a plain number: a plus sign, a space or a trailing letter
    // drops it. G and C go up to 2147483647, D takes 0 but not -5, and E#65536 lies just above 16
    // bits. A dropped entry does not stop its neighbours, as D#7 shows.
    const Case cases[] = {
        { "G#99999999999,E#-1", {}, 2 },
        { "G#-2147483648", {}, 1 },
        { "D#-5", {}, 1 },
        { "G#4294967295", {}, 1 },
        { "G#+5,D#5x,D# 5,C#-1,C#4294967296,E#65536", {}, 6 },
        { "G#2147483647,D#0", { "11:2147483647", "12:0" }, 0 },
        { "C#4294967295,G#-1,D#7", { "12:7" }, 2 },
        { "C#2147483647", { "19:2147483647" }, 0 },
    };
    for (const Case& c : cases) {
        std::unique_ptr<CPlayer> player = MakeSocialPlayer();
        CPlayerEventLog events(*player);
        // The logger is shared, so lines from earlier cases would otherwise be counted again.
        CLogger::Inst().Clear();
        PlayerEmail mail;
        mail.m_strAttachment = c.attachment;
        CRewardData::ReceiveEmail(mail, player.get());
        EXPECT_EQ(events.m_Events, c.events) << c.attachment;
        size_t dropped = 0;
        // The comparison adds 1 for each line with the word and 0 for the others, so several lines
        // for one attachment would be noticed.
        for (const std::string& line : CLogger::Inst().Lines())
            dropped += line.find("dropped") != std::string::npos;
        EXPECT_EQ(dropped, c.dropped) << c.attachment;
        EXPECT_EQ(player->GetPropCount(0, 1), 0u) << c.attachment;
    }
}

// Two mails each carrying the blade 31, whose making draws seven numbers.
CReference<CRewardData> TwoBladeMails()
{
    CBufFile buf;
    // A marker other than 0xFFFF skips the welfare part, so the mail marker follows at once.
    buf.Write<unsigned short>(0);
    buf.Write<unsigned short>(0xFFFF);
    buf.Write<unsigned short>(2);
    WriteMail(buf, 1, "E#31");
    WriteMail(buf, 2, "E#31");
    CHeapBytes bytes(buf);
    CBufReader in = bytes.Reader();
    return CReference<CRewardData>(new CRewardData(in));
}

std::string PackedEquipment(CPlayer& player)
{
    CBufFile out;
    // Empty slots are null and are passed over; the rest are packed one after the other in slot
    // order.
    for (const auto& prop : player.GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetAllProps())
        if (prop)
            prop->Pack(out);
    return Body(out);
}

TEST_F(RewardDataTest, ReceiveAllSeedsOnceWhileEachReceiveSeedsAgain)
{
    std::unique_ptr<CPlayer> together = MakeSocialPlayer();
    CReference<CRewardData> a = TwoBladeMails();
    a->SetReceiveSeed(4321);
    // The unknown id 99 is skipped without spoiling the pass. The seed is set once and two blades
    // draw 7 + 7 = 14 numbers.
    EXPECT_TRUE(a->ReceiveAll(together.get(), { 2, 99, 1 }));
    EXPECT_TRUE(a->GetEmailList().empty());
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(4321, 14)); // not restored

    std::unique_ptr<CPlayer> apart = MakeSocialPlayer();
    CReference<CRewardData> b = TwoBladeMails();
    b->SetReceiveSeed(4321);
    EXPECT_TRUE(b->Receive(2, apart.get()));
    EXPECT_TRUE(b->Receive(1, apart.get()));
    // Each receipt sets the seed anew, so only the 7 draws of the last blade count from it.
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(4321, 7));

    // The second blade of one pass differs from the first; two seeded passes repeat it.
    std::string once = PackedEquipment(*together);
    std::string twice = PackedEquipment(*apart);
    ASSERT_EQ(once.size(), twice.size());
    ASSERT_EQ(once.size() % 2, 0u);
    // Both items are the same blade and pack to the same size, so the middle of the string is
    // where the second begins.
    const size_t half = once.size() / 2;
    EXPECT_EQ(once.substr(0, half), twice.substr(0, half));
    EXPECT_NE(once.substr(half), twice.substr(half));
    EXPECT_EQ(twice.substr(0, half), twice.substr(half));
}

TEST_F(RewardDataTest, ReceiveOfAMissingMailLeavesTheGenerator)
{
    std::unique_ptr<CPlayer> player = MakeSocialPlayer();
    CReference<CRewardData> data = TwoBladeMails();
    data->SetReceiveSeed(4321);
    // The seed is applied only once the mail has been found; a failed receipt must leave this 55
    // in place and both mails in the list.
    SRand::Inst()->m_State = 55;
    EXPECT_FALSE(data->Receive(3, player.get()));
    EXPECT_EQ(SRand::Inst()->m_State, 55u);
    EXPECT_EQ(data->GetEmailList().size(), 2u);
}

TEST_F(RewardDataTest, MailboxReceiptAndRemovalCollectIdsInListOrder)
{
    std::unique_ptr<CPlayer> player = MakeSocialPlayer();
    CReference<CRewardData> data(new CRewardData());
    // Ids 1 and 3 go to mailbox 1, ids 2 and 4 to mailbox 2. Each mail grants its own id as the
    // amount, so the events name the mails that were received.
    const unsigned char boxes[] = { 1, 2, 1, 2 };
    for (unsigned long long id = 1; id <= 4; ++id) {
        PlayerEmail mail;
        mail.m_nMailID = id;
        mail.m_nMailbox = boxes[id - 1];
        mail.m_strAttachment = "G#" + std::to_string(id);
        data->AddEmail(mail);
    }
    CPlayerEventLog events(*player);
    std::vector<unsigned long long> received;
    // The last argument selects the mailbox, and the ids handled are collected in the vector.
    // Mails 2 and 4 leave the list here, which is why removing mailbox 1 then empties it.
    data->ReceiveAll(player.get(), received, 2);
    EXPECT_EQ(received, (std::vector<unsigned long long> { 2, 4 }));
    EXPECT_EQ(events.m_Events, (std::vector<std::string> { "11:2", "11:4" }));
    std::vector<unsigned long long> removed;
    data->RemoveAllEmail(removed, 1);
    EXPECT_EQ(removed, (std::vector<unsigned long long> { 1, 3 }));
    EXPECT_TRUE(data->GetEmailList().empty());
}

TEST_F(RewardDataTest, AWelfareRecordReplacesTheOneOfItsType)
{
    CReference<CRewardData> data(new CRewardData());
    EXPECT_TRUE(data->IsNewPlayer());
    PlayerWelfareRecord out;
    EXPECT_FALSE(data->GetWelfareRecordByType(3, out));
    EXPECT_EQ(out.m_nType, 255); // untouched
    PlayerWelfareRecord r;
    r.m_nType = 3;
    r.m_nWelfareID = 10;
    data->AddWelfareRecord(r);
    // The second record has the same type, so the lookup must find 12 and no longer 10.
    r.m_nWelfareID = 12;
    data->AddWelfareRecord(r);
    ASSERT_TRUE(data->GetWelfareRecordByType(3, out));
    EXPECT_EQ(out.m_nWelfareID, 12u);
    EXPECT_TRUE(data->IsNewPlayer());
    // Only a record of type 0 ends the new-player state; the record of type 3 before it did not.
    r.m_nType = 0;
    data->AddWelfareRecord(r);
    EXPECT_FALSE(data->IsNewPlayer());
}

} // namespace
