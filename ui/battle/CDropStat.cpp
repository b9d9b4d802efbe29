/*
 * Shows the main player's battle statistics in a row of labels. The watch gets the trigger for the
 * battle result event, which leads to Refresh; ReInit has the watch follow the current player and
 * fills the labels at once. Refresh reads the whole record anew each time, so nothing is added up
 * here.
 */
#include "ui/battle/CDropStat.h"

#include "uikit/FindChild.h"
#include "engine/CTextLabel.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"
#include "protocol/SBattleStat.h"

#include <cstdint>
#include <cstdio>

namespace {

// Same order as the counts in Refresh: label i shows count i.
const char* const LABELS[CDropStat::LABEL_COUNT] = {
    "Panel_1_0:Panel_3:Text_6",
    "Panel_1_0:Panel_3:Text_7",
    "Panel_1_0:Panel_3:Text_8",
    "Panel_1_0:Panel_3:Text_9",
    "Panel_1_0:Panel_3:Text_10",
    "Panel_1_0:Panel_3:Text_9_0",
    "Panel_1_0:Panel_3:Text_10_0",
    "Panel_1_0:Panel_3:Text_10_0_0",
};

} // namespace

CDropStat::CDropStat(ILoadContext* ctx, CSceneNode* parent)
    : m_trgStat(this, &CDropStat::Refresh)
    , m_Watch({ { PLAYER_EVENT_BATTLE_RESULT, &m_trgStat } })
{
    CreateFromRes(ctx, "Layer6.csb", parent, false);
}

CDropStat::~CDropStat()
{
    m_trgStat.Unregister();
}

void CDropStat::OnCreated()
{
    for (int i = 0; i < LABEL_COUNT; ++i)
        m_pLabels[i] = FindChild<CTextLabel>(GetNode(), LABELS[i]);
}

void CDropStat::ReInit()
{
    if (CPlayer* player = m_Watch.Follow())
        Refresh(player);
}

void CDropStat::Refresh(CPlayer* player)
{
    if (!player)
        return;
    const SBattleStat stat = player->GetBattleStat();
    // With 3 pieces of quality 4 and 2 of quality 5, the fifth label shows 5.
    const uint32_t* q = stat.m_nEquipmentByQuality;
    // Quality 5 is shown with orange.
    const uint32_t counts[LABEL_COUNT]
        = { q[0], q[1], q[2], q[3], q[4] + q[5], stat.m_nOtherCount, stat.m_nMoney, stat.m_nExp };
    for (int i = 0; i < LABEL_COUNT; ++i) {
        if (!m_pLabels[i])
            continue;
        // Enough for the longest value: -2147483648 takes 11 characters and the terminator.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", static_cast<int32_t>(counts[i]));
        m_pLabels[i]->SetString(buf);
    }
}
