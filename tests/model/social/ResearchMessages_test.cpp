// Research answers, from their bytes to the player's research record and notices.
#include "SocialWorld.h"
#include "protocol/ResearchMessages.h"

#include <gtest/gtest.h>

namespace {

// Sends research answers to a player and checks the current research record, the notices and how
// far the shared random state has moved. The function here builds the record that both messages
// carry as their tail, with the template, gems and end time open to the test. A new research
// stores that record; an operation then finishes, cancels or replaces it depending on its kind,
// success byte and reason.
CBufFile ResearchRecord(unsigned int templateID, const std::string& gems, unsigned long long end)
{
    CBufFile buf;
    buf.Write<unsigned char>(1);
    buf.Write<unsigned long long>(8); // research key
    buf.Write(templateID);
    buf.Write(gems);
    buf.Write(end);
    buf.Write<unsigned int>(0);
    buf.Write<unsigned long long>(0);
    buf.Write<unsigned char>(1);
    buf.Write<unsigned long long>(0);
    return buf;
}

class ResearchMessagesTest : public CSocialWorld
{
protected:
    void SetUp() override
    {
        CSocialWorld::SetUp();
        m_pPlayer = MakeSocialPlayer();
    }
    // The fixed part is only 8 bytes, with the reason in its last two, so the record starts at
    // offset 8. It is sent with every operation, even those that must not read it.
    void Operation(unsigned char op, unsigned char ok, unsigned short reason, const CBufFile& tail)
    {
        Deliver<CS2C_ResearchOperation>(*m_pPlayer,
            CMessageBody(8)
                .Put<unsigned char>(4, op)
                .Put<unsigned char>(5, ok)
                .Put<unsigned short>(6, reason)
                .Tail(tail));
    }
    std::unique_ptr<CPlayer> m_pPlayer;
};

TEST_F(ResearchMessagesTest, NewResearchReadsTheRecordAndDrawsTheShownItemUnseeded)
{
    struct Case
    {
        unsigned int templateID;
        int draws;
    };
    // 31 is a blade drawing seven numbers; the high bits of the id are dropped; 1 is a
    // material and 999 names nothing: no item is made.
    const Case cases[] = { { 31, 7 }, { 0x10000 + 31, 7 }, { 1, 0 }, { 999, 0 } };
    for (const Case& c : cases) {
        // Set again for each case, since the draws of the last one moved it. The handler must
        // carry on from 3 without seeding: template 31 leaves the state seven draws further,
        // template 1 leaves it at 3.
        SRand::Inst()->m_State = 3;
        Deliver<CS2C_NewResearch>(*m_pPlayer,
            CMessageBody(12).Put<unsigned char>(8, 1).Tail(ResearchRecord(c.templateID, "20,21", 5000)));
        // The record keeps the id as sent, so 0x10000 + 31 is stored whole; only the search for
        // the item drops the high bits.
        EXPECT_EQ(m_pPlayer->GetCurInstituteData()->m_nEquipTemplateID, c.templateID);
        EXPECT_EQ(m_pPlayer->GetCurInstituteData()->m_nEndTime, 5000u);
        EXPECT_EQ(SRand::Inst()->m_State, StateAfter(3, c.draws)) << c.templateID;
    }
    Deliver<CS2C_NewResearch>(
        *m_pPlayer, CMessageBody(12).Put<unsigned char>(8, 0).Tail(ResearchRecord(31, "", 9)));
    EXPECT_EQ(Notices(), "Request failed\n");
    // The refused record carried the end time 9, so the 5000 of the last accepted one shows that
    // the tail was not stored.
    EXPECT_EQ(m_pPlayer->GetCurInstituteData()->m_nEndTime, 5000u);
}

TEST_F(ResearchMessagesTest, OperationsByKindAndResult)
{
    struct Case
    {
        unsigned char op, ok;
        unsigned short reason;
        const char* notice;
        bool cleared;
        unsigned long long endAfter;
    };
    // Success is exactly 1, as the refused 3 shows. A nonzero reason turns a successful operation
    // 3 into a notice, and kinds 0 and 4 do nothing whatever ok says.
    const Case cases[] = {
        { 1, 1, 0, "Research done\n", true, 0 },
        { 1, 0, 0, "Request failed\n", false, 5000 },
        { 2, 1, 0, "", true, 0 },
        { 2, 3, 0, "Request failed\n", false, 5000 },
        { 3, 1, 1, "Sped up already\n", false, 5000 },
        { 3, 1, 0, "", false, 7000 }, // the record of the tail
        { 3, 0, 0, "Request failed\n", false, 5000 },
        { 0, 1, 0, "", false, 5000 },
        { 4, 0, 0, "", false, 5000 },
    };
    for (const Case& c : cases) {
        // Starts a new research for every case, because a successful operation 1 or 2 clears the
        // record to research id 0 and end time 0.
        Deliver<CS2C_NewResearch>(*m_pPlayer,
            CMessageBody(12).Put<unsigned char>(8, 1).Tail(ResearchRecord(31, "1,2,3,4,5", 5000)));
        // The tail ends at 7000 and the stored record at 5000, so the end time afterwards tells
        // whether the tail was read.
        Operation(c.op, c.ok, c.reason, ResearchRecord(31, "", 7000));
        EXPECT_EQ(Notices(), c.notice) << int(c.op) << "/" << int(c.ok);
        EXPECT_EQ(m_pPlayer->GetCurInstituteData()->m_nResearchID == 0, c.cleared) << int(c.op);
        EXPECT_EQ(m_pPlayer->GetCurInstituteData()->m_nEndTime, c.endAfter) << int(c.op);
    }
}

} // namespace
