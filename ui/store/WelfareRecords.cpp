/*
 * Answers questions about the main player's welfare records and the activity's day by comparing
 * whole day numbers.
 */
#include "ui/store/WelfareRecords.h"

#include "data/LocalTime.h"
#include "model/CHuoDong.h"
#include "model/CPlayer.h"
#include "model/CRewardData.h"
#include "model/DayNumber.h"

bool GetWelfareRecord(unsigned char kind, PlayerWelfareRecord& out)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CRewardData* records = player ? player->GetRewardData() : nullptr;
    return records && records->GetWelfareRecordByType(kind, out);
}

bool IsCollectedToday(unsigned char kind)
{
    PlayerWelfareRecord record;
    // A record stamped later than the local clock also counts as collected.
    return GetWelfareRecord(kind, record) && record.m_nTime / MS_PER_DAY >= GetLocalTime() / MS_PER_DAY;
}

int32_t GetOpenServiceDay()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CHuoDong* activity = player ? player->GetHuoDong() : nullptr;
    const uint64_t created = activity ? activity->GetCreateTime() : 0;
    // Whole days are subtracted, not times: created at 23:59, the activity is on day 2 one minute
    // later.
    return static_cast<int32_t>(GetLocalTime() / MS_PER_DAY - created / MS_PER_DAY) + 1;
}
