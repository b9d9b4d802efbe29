// The attribute change: the unlocked rolled values are split anew, keeping their
// sum, for money or diamonds.
#include "model/CPropEquipment.h"

#include "CommonFile/SRand.h"
#include "model/CPlayer.h"
#include "model/CPropOperationScope.h"
#include "model/CWornItemChange.h"
#include "model/ForgeCosts.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int PAY_MONEY = 1;
constexpr int PAY_DIAMOND = 2;
constexpr uint32_t REROLL_MONEY = 5000;
constexpr uint32_t REROLL_DIAMONDS = 50;
} // namespace

// Splits the sum of the list at random into as many parts as it had. With 3000 and 7000 paid in
// money the total is 10000, so range is 5500 and minimum 1500: the first part is drawn from 1500
// to 6999 and the last takes what remains.
std::vector<int64_t> CPropEquipment::NumChange(const std::vector<int64_t>& list, int payType)
{
    if (list.empty())
        return list;
    int64_t total = 0;
    for (int64_t v : list)
        total += v;
    const int64_t range = static_cast<int64_t>(total * 0.55);
    int64_t minimum = 0;
    if (payType == PAY_MONEY)
        minimum = std::max<int64_t>(100, static_cast<int64_t>(total * 0.15));
    else if (payType == PAY_DIAMOND)
        minimum = std::max<int64_t>(100, static_cast<int64_t>(total * 0.17));
    const int64_t n = static_cast<int64_t>(list.size());
    // Values from a record may make a split impossible (no range, or every part
    // at its minimum already above the total); the loop would never end.
    if (range <= 0 || n * minimum > total)
        return list;
    std::vector<int64_t> out(list.size());
    // The parts before the last are drawn without regard to each other, so together they can pass
    // the total; the whole set is then drawn again.
    do {
        int64_t rest = total;
        for (int64_t i = 0; i + 1 < n; ++i) {
            out[i] = static_cast<int64_t>(SRand::Inst()->Rand() % static_cast<uint32_t>(range)) + minimum;
            rest -= out[i];
        }
        out[n - 1] = rest; // compared signed: a negative rest is another attempt
    } while (out[n - 1] < minimum);
    return out;
}

void CPropEquipment::AttributeChange(CPlayer* player, const bool locked[ADD_ATTR_COUNT], int payType)
{
    if (!player || !locked)
        return;
    if ((payType == PAY_MONEY && player->GetMoney() < REROLL_MONEY)
        || (payType == PAY_DIAMOND && player->GetDiamond() < REROLL_DIAMONDS))
        return;
    CPropOperationScope mode(*player);
    if (payType == PAY_MONEY)
        PayMoney(*player, REROLL_MONEY);
    else if (payType == PAY_DIAMOND)
        player->ModifyDiamond(-static_cast<int>(REROLL_DIAMONDS));
    CWornItemChange change(*player, *this);
    int positions[ADD_ATTR_COUNT] = {};
    std::vector<int64_t> list;
    int64_t sum = 0;
    // Only unlocked values other than 0 enter the list, and positions maps each list index back to
    // its attribute. A locked value counts as 0 here and is never written.
    for (int i = 0; i < ADD_ATTR_COUNT; ++i) {
        const int64_t v = locked[i] ? 0 : m_nRolledAttr[i];
        sum += v;
        if (v != 0) {
            positions[list.size()] = i;
            // Scaled by 100, so that the floor of 100 in NumChange stands for one whole point.
            list.push_back(v * 100);
        }
    }
    if (sum > 0) {
        list = NumChange(list, payType);
        int64_t given = 0;
        for (size_t k = 0; k + 1 < list.size(); ++k) {
            const int64_t value = list[k] / 100;
            m_nRolledAttr[positions[k]] = static_cast<int32_t>(value);
            given += value;
        }
        // Dividing by 100 drops fractions, so the last attribute gets the unscaled remainder: 30
        // and 70 split into 3555 and 6445 give 35, then 100 - 35 = 65, where 6445 / 100 would give
        // 64.
        m_nRolledAttr[positions[list.size() - 1]] = static_cast<int32_t>(sum - given);
    }
    change.Finish(CWornItemChange::EVENTS_THEN_UNLOCK);
}
