#include "ui/battle/CBattleStat.h"

#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "engine/CTextLabel.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"
#include "protocol/SBattleStat.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr uint64_t MS_PER_HOUR = 3600000;

const char* const LABELS[CBattleStat::LABEL_COUNT] = {
    "Panel_1:Panel_2:Image_2:Text_1",
    "Panel_1:Panel_2:Image_4:Text_1_0",
    "Panel_1:Panel_2:Image_5:Text_1_1",
    "Panel_1:Panel_2:Image_6:Text_1_2",
    "Panel_1:Panel_2:Image_7:Text_1_3",
};

// The low 32 bits of a quotient, shown as a signed number.
void WriteCount(char (&out)[32], uint64_t value)
{
    std::snprintf(out, sizeof out, "%d", static_cast<int32_t>(static_cast<uint32_t>(value)));
}

void WritePercent(char (&out)[32], uint32_t part, uint32_t whole)
{
    const float percent = whole != 0 ? static_cast<float>(part) * 100 / static_cast<float>(whole) : 0.0f;
    std::snprintf(out, sizeof out, "%.1f", static_cast<double>(percent));
}

// The texts in label order: money per hour, seconds per battle, win rate, battles
// per hour, equipment per battle; 0 for a zero divisor.
void Format(const SBattleStat& stat, char (&texts)[CBattleStat::LABEL_COUNT][32])
{
    // Widened first: a 32-bit product overflows from a few thousand money on.
    const uint64_t time = stat.m_nTime;
    const uint64_t battles = stat.m_nBattleCount;
    WriteCount(texts[0], time != 0 ? uint64_t { stat.m_nMoney } * MS_PER_HOUR / time : 0);
    WriteCount(texts[1], battles != 0 ? time / (battles * 1000) : 0);
    WritePercent(texts[2], stat.m_nWinCount, stat.m_nBattleCount);
    WriteCount(texts[3], time != 0 ? battles * MS_PER_HOUR / time : 0);
    WritePercent(texts[4], stat.m_nEquipmentCount, stat.m_nBattleCount);
}

} // namespace

CBattleStat::CBattleStat(ILoadContext* ctx, CSceneNode* parent)
    : m_trgStat(this, &CBattleStat::Refresh)
    , m_Watch({ { PLAYER_EVENT_BATTLE_RESULT, &m_trgStat } })
{
    CreateFromRes(ctx, "Layer5.csb", parent, false);
}

CBattleStat::~CBattleStat()
{
    m_trgStat.Unregister();
}

void CBattleStat::OnCreated()
{
    for (int i = 0; i < LABEL_COUNT; ++i)
        m_pLabels[i] = FindChild<CTextLabel>(GetNode(), LABELS[i]);
}

void CBattleStat::ReInit()
{
    if (CPlayer* player = m_Watch.Follow())
        Refresh(player);
}

void CBattleStat::Refresh(CPlayer* player)
{
    if (!player)
        return;
    const SBattleStat stat = player->GetBattleStat();
    char texts[LABEL_COUNT][32];
    Format(stat, texts);
    for (int i = 0; i < LABEL_COUNT; ++i) {
        SetLabelText(m_pLabels[i], texts[i]);
    }
}
