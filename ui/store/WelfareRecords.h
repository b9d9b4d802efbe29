#pragma once
// What the welfare and activity screens ask of the main player's welfare records.
// Without a main player, or before its records have arrived, there is no record.
#include "protocol/PlayerWelfareRecord.h"

#include <cstdint>

// Copies the record of that kind; false, out unchanged, when there is none.
bool GetWelfareRecord(unsigned char kind, PlayerWelfareRecord& out);
// A daily reward counts as collected today when its record's day number (ms divided by
// 86400000, in 64 bits) is not before today's; days change at UTC midnight.
bool IsCollectedToday(unsigned char kind);
// The day of the open-server activity: 1 on the day of the activity data's creation.
// The difference of the two day numbers is kept in 32 bits.
int32_t GetOpenServiceDay();
