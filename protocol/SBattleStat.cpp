/*
 * Zeroes the whole statistics record in one step, reserved fields and padding included.
 */
#include "protocol/SBattleStat.h"

#include <cstring>

void SBattleStat::Clear()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}
