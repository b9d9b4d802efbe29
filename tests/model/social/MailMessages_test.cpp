// Mail and welfare answers, from their bytes to the mailbox, the grants and notices.
#include "SocialWorld.h"
#include "CommonFile/SRand.h"
#include "engine/CSettingsStore.h"
#include "model/CRewardData.h"
#include "protocol/MailMessages.h"

#include <gtest/gtest.h>

namespace {

// Feeds mail and welfare answers to a player and checks the mailbox, the money granted, the
// notices and the stored settings. SetUp gives the player an empty mailbox; FillMailbox then
// delivers three mails through the same message the server uses, and Answer confirms or refuses an
// operation on them. Operations on one mail carry its id, while those on several take the ids from
// the pending list that must be set on the reward data beforehand.
class MailMessagesTest : public CSocialWorld
{
protected:
    void SetUp() override
    {
        CSocialWorld::SetUp();
        m_pPlayer = MakeSocialPlayer();
        // A login section without its marker leaves an empty mailbox.
        CBufReader none(nullptr, 0);
        // This call makes GetRewardData() non-null, which MailIds and the tests below rely on. A
        // player without it ignores mail, as the last test shows.
        m_pPlayer->InitRewardData(none);
    }

    // Mails 1 to 3 in the player's mailbox, granting 1, 2 and 3 money.
    void FillMailbox()
    {
        // The attachment "G#2" grants 2 money, so the amount equals the mail id and an event such
        // as "11:2" tells which mail was paid out.
        for (unsigned long long id = 1; id <= 3; ++id)
            NewMail(id, "G#" + std::to_string(id));
        Notices();
    }
    void NewMail(unsigned long long id, const std::string& attachment)
    {
        CBufFile mail;
        mail.Write<unsigned long long>(999); // replaced by the id of the fixed part
        mail.Write(std::string("Title"));
        mail.Write(std::string("Body"));
        mail.Write(attachment);
        mail.Write<unsigned int>(0);
        mail.Write(std::string("from"));
        mail.Write<unsigned char>(1);
        mail.Write(std::string("date"));
        // The id used for the mail is at offset 8, and the byte at 16 says that a mail follows in
        // the tail.
        Deliver<CS2C_SendEmail>(
            *m_pPlayer, CMessageBody(24).Put<unsigned long long>(8, id).Put<unsigned char>(16, 1).Tail(mail));
    }
    // Operation 1 receives one mail and 2 deletes one; 3 receives several and 4 deletes several.
    // The seed matters for receipts, and ok must be 1 for anything to happen.
    void Answer(unsigned long long id, unsigned char operation, int seed, unsigned char ok)
    {
        Deliver<CS2C_ReceiveOrDeleteEmail>(*m_pPlayer,
            CMessageBody(32)
                .Put<unsigned long long>(8, id)
                .Put<unsigned char>(16, 1)
                .Put<unsigned char>(17, operation)
                .Put<int>(20, seed)
                .Put<unsigned char>(24, ok));
    }
    std::vector<unsigned long long> MailIds() const
    {
        std::vector<unsigned long long> ids;
        for (const PlayerEmail& mail : m_pPlayer->GetRewardData()->GetEmailList())
            ids.push_back(mail.m_nMailID);
        return ids;
    }

    // New mail writes to the settings store. Being declared before the player, this scope is
    // constructed first and destroyed after it.
    CSettingsScope m_Settings;
    std::unique_ptr<CPlayer> m_pPlayer;
};

TEST_F(MailMessagesTest, NewMailTakesTheIdOfTheFixedPartAndRaisesTheFlag)
{
    NewMail(5, "");
    EXPECT_EQ(MailIds(), (std::vector<unsigned long long> { 5 }));
    EXPECT_TRUE(CSettingsStore::Inst().GetBool("hasNewEmail", false));
    // The highest mail id is kept as text, not as a number.
    EXPECT_EQ(CSettingsStore::Inst().GetString("maxEmailID", ""), "5");

    // Without the present byte nothing is read.
    Deliver<CS2C_SendEmail>(*m_pPlayer, CMessageBody(24).Put<unsigned long long>(8, 6));
    EXPECT_EQ(MailIds(), (std::vector<unsigned long long> { 5 }));
}

TEST_F(MailMessagesTest, SingleReceiptAndDeletionUseTheAnsweredId)
{
    FillMailbox();
    CPlayerEventLog events(*m_pPlayer);
    Answer(2, 1, 77, 1);
    EXPECT_EQ(MailIds(), (std::vector<unsigned long long> { 1, 3 }));
    EXPECT_EQ(events.m_Events, (std::vector<std::string> { "11:2" }));
    // The receipt drew from the answer's seed (a money mail draws nothing).
    EXPECT_EQ(SRand::Inst()->m_State, 77u);
    // Deleting mail 3 pays nothing, so the log still holds only the single event from the receipt
    // of mail 2.
    Answer(3, 2, 0, 1);
    EXPECT_EQ(MailIds(), (std::vector<unsigned long long> { 1 }));
    EXPECT_EQ(events.m_Events.size(), 1u);
}

TEST_F(MailMessagesTest, SeveralMailsAreTheOnesTheRequestNamedInItsOrder)
{
    FillMailbox();
    CPlayerEventLog events(*m_pPlayer);
    // The answer itself names no mail (its id is 0), so the request's ids are stored first. They
    // are listed as 3, 1 against the mailbox order 1, 2, 3, which makes the order of the grants
    // visible.
    m_pPlayer->GetRewardData()->SetPendingEmailIDs({ 3, 1 });
    Answer(0, 3, 77, 1);
    EXPECT_EQ(MailIds(), (std::vector<unsigned long long> { 2 }));
    EXPECT_EQ(events.m_Events, (std::vector<std::string> { "11:3", "11:1" }));
    EXPECT_EQ(Notices(), "Money+3\nMoney+1\n");

    // A second answer naming no mail has no request left to apply.
    Answer(0, 3, 77, 1);
    EXPECT_EQ(Notices(), "Request failed\n");
    EXPECT_EQ(MailIds(), (std::vector<unsigned long long> { 2 }));
}

TEST_F(MailMessagesTest, DeletingSeveralRemovesTheNamedMails)
{
    FillMailbox();
    CPlayerEventLog events(*m_pPlayer);
    m_pPlayer->GetRewardData()->SetPendingEmailIDs({ 1, 3 });
    // Operation 4 takes the same pending ids as a receipt would, but grants none of their money,
    // hence the empty log.
    Answer(0, 4, 0, 1);
    EXPECT_EQ(MailIds(), (std::vector<unsigned long long> { 2 }));
    EXPECT_TRUE(events.m_Events.empty());
}

TEST_F(MailMessagesTest, RefusalChangesNothing)
{
    FillMailbox();
    m_pPlayer->GetRewardData()->SetPendingEmailIDs({ 1, 2 });
    // Any value other than 1 is a refusal, so 2 is tried as well as 0, for both the pending list
    // and a single mail.
    for (unsigned char ok : { 0, 2 }) {
        Answer(0, 3, 77, ok);
        EXPECT_EQ(Notices(), "Request failed\n");
        Answer(1, 1, 77, ok);
        EXPECT_EQ(Notices(), "Request failed\n");
    }
    EXPECT_EQ(MailIds(), (std::vector<unsigned long long> { 1, 2, 3 }));
    EXPECT_EQ(m_pPlayer->GetMoney(), 0u);
}

TEST_F(MailMessagesTest, WelfareReceiptKeepsItsRecord)
{
    Deliver<CS2C_ReceiveWelfare>(*m_pPlayer,
        CMessageBody(32)
            .Put<unsigned char>(4, 3)
            .Put<int>(8, 12)
            .Put<unsigned long long>(16, 5000)
            .Put<unsigned char>(24, 1));
    PlayerWelfareRecord record;
    ASSERT_TRUE(m_pPlayer->GetRewardData()->GetWelfareRecordByType(3, record));
    // The key joins type and welfare id with an underscore: type 3 at offset 4 and id 12 at offset
    // 8 give "3_12".
    EXPECT_EQ(record.m_strKey, "3_12");
    EXPECT_EQ(record.m_nWelfareID, 12u);
    EXPECT_EQ(record.m_nTime, 5000u);

    Deliver<CS2C_ReceiveWelfare>(
        *m_pPlayer, CMessageBody(32).Put<unsigned char>(4, 4).Put<unsigned char>(24, 0));
    EXPECT_EQ(Notices(), "Request failed\n");
    // A refused receipt must leave no record behind, or type 4 would look as if it had been
    // claimed.
    EXPECT_FALSE(m_pPlayer->GetRewardData()->GetWelfareRecordByType(4, record));
}

// Uses the base fixture on purpose: the SetUp of MailMessagesTest would already have created the
// mailbox.
TEST_F(CSocialWorld, NewMailBeforeTheMailboxExistsIsIgnored)
{
    std::unique_ptr<CPlayer> player = MakeSocialPlayer();
    ASSERT_EQ(player->GetRewardData(), nullptr);
    // The present byte is set although no mail follows it, so the missing mailbox has to be
    // noticed without relying on a tail.
    Deliver<CS2C_SendEmail>(
        *player, CMessageBody(24).Put<unsigned long long>(8, 6).Put<unsigned char>(16, 1));
    Deliver<CS2C_ReceiveOrDeleteEmail>(
        *player, CMessageBody(32).Put<unsigned char>(17, 3).Put<unsigned char>(24, 1));
    EXPECT_EQ(player->GetRewardData(), nullptr);
}

} // namespace
