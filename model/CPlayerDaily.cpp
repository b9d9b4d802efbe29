// Daily counters, welfare rewards and the research duration.
#include "model/CPlayer.h"

#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "engine/CLogger.h"
#include "model/CHuoDong.h"
#include "model/CPropOperationScope.h"
#include "model/CPropTemplate.h"
#include "model/CPropTemplateEquipment.h"
#include "model/DayNumber.h"

namespace {

constexpr uint16_t WELFARE_GIFT_TEMPLATE = 502;
// The values from 990 to 1000 are not item templates: three of them name money, diamonds and the
// cloak. Smaller IDs are templates, larger ones are equipment conditions.
constexpr uint16_t REWARD_MONEY = 999;
constexpr uint16_t REWARD_DIAMOND = 998;
constexpr uint16_t REWARD_CLOAK = 1000;
constexpr uint16_t REWARD_FIRST_UNUSED = 990;

} // namespace

// Only uses and progress start again; the bought times and levels of the daily battles keep their
// values. No event is fired.
void CPlayer::OnDateChange()
{
    m_nFastBattleCount = 0;
    m_nPetAdvanceCount = 0;
    m_nChongbaiCount = 0;
    m_nOfflinePvPChallengeCount = 0;
    m_nPvPRefreshCount = 0;
    m_nBossChallengeCount = 0;
    m_nBossChallengeBuyCount = 0;
    m_nTiankongtaSaodangCount = 0;
    for (int t = 0; t < DAILY_TYPES; ++t) {
        m_nDailyBattleUsed[t] = 0;
        m_nDailyBattleProgress[t] = 0;
    }
}

// The ID alone decides the kind of reward, and 0 marks an empty reward slot.
void CPlayer::GiveWelfareReward(uint16_t id, uint16_t amount)
{
    if (id == 0)
        return;
    if (id == REWARD_MONEY) {
        ModifyMoney(amount);
        return;
    }
    if (id == REWARD_DIAMOND) {
        ModifyDiamond(amount);
        return;
    }
    // Grants cloak level 1 whatever the amount says.
    if (id == REWARD_CLOAK) {
        SetCloakLevel(1);
        return;
    }
    CPropTemplate* t = nullptr;
    if (id < REWARD_FIRST_UNUSED) {
        t = CPropTemplate::GetTemplateByID(id);
    } else if (id > REWARD_CLOAK) {
        // The condition is resolved for this player's work ID and level, so the same reward ID can
        // lead to different pieces.
        SDropPlayer who;
        who.WorkID = m_nWorkID;
        who.Level = m_nLevel;
        t = CPropTemplateEquipment::GetTemplateByConditionID(id, &who);
    } else {
        return; // 990 to 997 give nothing
    }
    // A reward naming no template is skipped rather than dereferenced.
    if (t == nullptr) {
        CLogger::Inst().Print("welfare reward %u names no item", id);
        return;
    }
    CReference<CProp> prop(t->CreateProp());
    // Equipment rewards give a single piece and ignore the amount.
    if (id < REWARD_FIRST_UNUSED)
        prop->SetStackCount(amount);
    PickUpProp(prop, false);
}

// Type 0 hands out a fixed gift without a table row. Types 1 to 6 need a row for the value and
// must meet their own condition; a refused request returns silently before anything changes.
void CPlayer::ReceiveWelfare(int value, unsigned char type)
{
    if (type == 0) {
        CPropTemplate* t = CPropTemplate::GetTemplateByID(WELFARE_GIFT_TEMPLATE);
        if (t == nullptr)
            return;
        CPropOperationScope mode(*this);
        CReference<CProp> prop(t->CreateProp());
        PickUpProp(prop, false);
        return;
    }
    if (type > 6)
        return;
    const SWelfareData* row = CFormula::Inst().GetSWelfareData(type, value);
    if (row == nullptr)
        return;
    int rewards = 4;
    switch (type) {
    case 1:
        // With 4 continuous days only value 5 is accepted.
        if (value != m_nContinuousDays + 1)
            return;
        break;
    case 2:
        // Compared in 64 bits; as an unsigned number a value of -1 would become 4294967295.
        if (static_cast<int64_t>(m_nChargeAmount) < value)
            return;
        rewards = 3;
        break;
    case 3:
        if (m_nLevel < value)
            return;
        rewards = 3;
        break;
    case 4:
        if (value != m_nVIPLevel)
            return;
        break;
    case 5: {
        // Counted from the activity data; without it the day cannot be known.
        if (!m_pHuoDong)
            return;
        // The creation day counts as day 1: created on day 100 and claimed on day 102 gives 3. The
        // signed type keeps a clock set before the creation from wrapping.
        int64_t day
            = static_cast<int64_t>(DayNumber(GetLocalTime())) - DayNumber(m_pHuoDong->GetCreateTime()) + 1;
        if (value != day)
            return;
        break;
    }
    case 6:
        // The negative test comes first, because the cast is only meaningful for values from 0 up,
        // and a negative price would turn the payment into a gain.
        if (value < 0 || m_nDiamond < static_cast<uint32_t>(value))
            return;
        rewards = 1;
        break;
    default:
        return;
    }
    CPropOperationScope mode(*this);
    if (type == 6) {
        ModifyDiamond(-value);
        // The purchase is always an item of the row's first template; one the
        // client does not know is skipped like any unknown reward.
        CPropTemplate* t = CPropTemplate::GetTemplateByID(row->RewardID[0]);
        if (t == nullptr)
            return;
        CReference<CProp> prop(t->CreateProp());
        prop->SetStackCount(row->RewardAmount[0]);
        PickUpProp(prop, false);
        return;
    }
    // Rows for types 2 and 3 use three reward slots, types 1, 4 and 5 use four.
    for (int i = 0; i < rewards; ++i)
        GiveWelfareReward(row->RewardID[i], row->RewardAmount[i]);
}

// Returns milliseconds. Each of the first four filled places adds 10 hours plus 5 per level, the
// fifth 50 plus 10 per level; a gem of 0 adds nothing whatever its level. Without the flag, one
// gem of level 2 gives 90 + 20 = 110 hours, or 396000000.
uint64_t CPlayer::CalculateTime(const unsigned short* gems, const unsigned short* levels, bool flag)
{
    uint64_t hours = flag ? 104 : 90;
    for (int i = 0; i < 4; ++i)
        if (gems[i] != 0)
            hours += static_cast<uint64_t>(levels[i]) * 5 + 10;
    if (gems[4] != 0)
        hours += static_cast<uint64_t>(levels[4]) * 10 + 50;
    return hours * 3600000ull;
}
