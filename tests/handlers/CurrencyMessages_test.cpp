/*
 * Checks how currency, result and recharge answers change the main player and which events they
 * fire. Counter messages carry a signed change, which is added to the value and handed on as event
 * data. A recharge answer either credits score, VIP experience and charge total together or writes
 * a failure notice and changes none of them. The tests register recording triggers on the player
 * before sending and compare what these collected afterwards.
 */
#include "protocol/CurrencyMessages.h"

#include "HandlerWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class CurrencyMessagesTest : public HandlerTest
{
protected:
    std::string Recharge(unsigned char result, unsigned int amount, int score, unsigned char step)
    {
        // The gaps after the one-byte result and after the step are padding: the amount sits at 8
        // and the score at 12, both on four-byte bounds.
        return CMessageBody(20)
            .Put<unsigned char>(4, result)
            .Put<unsigned int>(8, amount)
            .Put<int>(12, score)
            .Put<unsigned char>(16, step);
    }
};

TEST_F(CurrencyMessagesTest, EachCounterMessageChangesItsCounterAndFiresItsEventOnce)
{
    struct SCase
    {
        const char* name;
        std::function<void(CurrencyMessagesTest&, int)> send;
        std::function<uint32_t(const CPlayer&)> value;
        // With -1 no trigger is registered and only the value is checked, as for the VIP score.
        int event; // -1: none
    };
    const SCase cases[] = {
        { "money",
            [](CurrencyMessagesTest& t, int d) { t.Send<CS2C_ModifyMoney>(CMessageBody(8).Put(4, d)); },
            [](const CPlayer& p) { return p.GetMoney(); }, PLAYER_EVENT_MONEY },
        { "diamond",
            [](CurrencyMessagesTest& t, int d) { t.Send<CS2C_ModifyDiamond>(CMessageBody(8).Put(4, d)); },
            [](const CPlayer& p) { return p.GetDiamond(); }, PLAYER_EVENT_DIAMOND },
        { "smelting",
            [](CurrencyMessagesTest& t, int d) { t.Send<CS2C_ModifyRonglianzhi>(CMessageBody(8).Put(4, d)); },
            [](const CPlayer& p) { return p.GetRonglianzhi(); }, PLAYER_EVENT_RONGLIANZHI },
        { "achievement",
            [](CurrencyMessagesTest& t, int d) { t.Send<CS2C_ModifyAchievement>(CMessageBody(8).Put(4, d)); },
            [](const CPlayer& p) { return p.GetAchievement(); }, PLAYER_EVENT_ACHIEVEMENT },
        { "military",
            [](CurrencyMessagesTest& t, int d) { t.Send<CS2C_ModifyMilitary>(CMessageBody(8).Put(4, d)); },
            [](const CPlayer& p) { return p.GetMilitary(); }, PLAYER_EVENT_MILITARY },
        { "vip score",
            [](CurrencyMessagesTest& t, int d) { t.Send<CS2C_ModifyVIPScore>(CMessageBody(8).Put(4, d)); },
            [](const CPlayer& p) { return p.GetVIPScore(); }, -1 },
        { "exp", [](CurrencyMessagesTest& t, int d) { t.Send<CS2C_ModifyExp>(CMessageBody(8).Put(4, d)); },
            [](const CPlayer& p) { return p.GetExp(); }, PLAYER_EVENT_EXP },
    };
    for (const SCase& c : cases) {
        CEventData fired;
        if (c.event >= 0)
            m_pPlayer->Register(c.event, &fired);
        // The raise comes first so that a counter starting at 0 does not drop below it: 0 + 700 -
        // 500 leaves 200. The values are unsigned, so the other order would pass through a wrapped
        // number.
        c.send(*this, 700);
        const uint32_t raised = c.value(*m_pPlayer);
        c.send(*this, -500);
        EXPECT_EQ(c.value(*m_pPlayer), raised - 500) << c.name;
        if (c.event >= 0) {
            // Two sends must give exactly two entries. This has to be an ASSERT, since the next
            // line reads index 1.
            ASSERT_EQ(fired.Data.size(), 2u) << c.name;
            // Event data is stored as uintptr_t, so a negative change has to be cast back to a
            // signed type before it can equal -500.
            EXPECT_EQ(static_cast<intptr_t>(fired.Data[1]), -500) << c.name;
            // The trigger is a local of this loop pass and is taken off the player before it goes
            // out of scope.
            fired.Unregister();
        }
    }
}

TEST_F(CurrencyMessagesTest, TheResultCodeReachesEveryWaitingTriggerAsItsDataValue)
{
    CEventData first;
    CEventData second;
    m_pPlayer->Register(PLAYER_EVENT_RESULT, &first);
    m_pPlayer->Register(PLAYER_EVENT_RESULT, &second);
    Send<CS2C_CommonResult>(CMessageBody(8).Put<unsigned int>(4, 3));
    Send<CS2C_CommonResult>(CMessageBody(8).Put<unsigned int>(4, 0));
    // Both triggers hold both codes in order: firing does not use up a registration, and code 0 is
    // passed on like any other.
    EXPECT_EQ(first.Data, (std::vector<uintptr_t> { 3, 0 }));
    EXPECT_EQ(second.Data, (std::vector<uintptr_t> { 3, 0 }));
}

TEST_F(CurrencyMessagesTest, ACreditedRechargeRaisesScoreExperienceAndTotal)
{
    struct SCase
    {
        int score;
        unsigned char step;
        // Worked out by integer division: 600 / 3 = 200 for step 2, 600 / 256 = 2 for step 255 and
        // 7 / 2 = 3 for step 1.
        int vipExp;
    };
    // The experience is the score over (step + 1) in int: step 255 divides by 256.
    const SCase cases[] = { { 600, 2, 200 }, { 600, 0, 600 }, { 600, 255, 2 }, { 7, 1, 3 } };
    for (const SCase& c : cases) {
        // The player is not reset between cases, so each one measures from the totals the last one
        // left.
        const uint32_t score = m_pPlayer->GetVIPScore();
        const uint32_t exp = m_pPlayer->GetVipExp();
        const uint32_t total = m_pPlayer->GetChargeAmount();
        Send<CS2C_PlayerRecharge>(Recharge(1, 60, c.score, c.step));
        EXPECT_EQ(m_pPlayer->GetVIPScore(), score + static_cast<uint32_t>(c.score)) << int(c.step);
        EXPECT_EQ(m_pPlayer->GetVipExp(), exp + static_cast<uint32_t>(c.vipExp)) << int(c.step);
        EXPECT_EQ(m_pPlayer->GetChargeAmount(), total + 60) << int(c.step);
    }
    EXPECT_TRUE(m_pPlayer->GetPlayerOnceProperty().GetPropertyValue(PlayerOnceProperty::COUNT - 1));
    // Looks only for the failure text, so a credited recharge may write other notices.
    EXPECT_EQ(Notices().find("failed"), std::string::npos);
}

TEST_F(CurrencyMessagesTest, AFailedRechargeOnlyWritesItsNotice)
{
    // Only result 1 credits the recharge. 2 and 255 show that other non-zero codes count as
    // failures too.
    for (unsigned char result : { 0, 2, 255 }) {
        Send<CS2C_PlayerRecharge>(Recharge(result, 60, 600, 0));
        EXPECT_EQ(Notices(), "failed\n") << int(result);
    }
    EXPECT_EQ(m_pPlayer->GetVIPScore(), 0u);
    EXPECT_EQ(m_pPlayer->GetVipExp(), 0u);
    EXPECT_EQ(m_pPlayer->GetChargeAmount(), 0u);
    EXPECT_FALSE(m_pPlayer->GetPlayerOnceProperty().GetPropertyValue(PlayerOnceProperty::COUNT - 1));
}

} // namespace
