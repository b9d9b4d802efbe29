#pragma once
// The fixed data of an action.
#include "battle/EActionTargetType.h"
#include "battle/EActionUseType.h"

#include <cstdint>

struct SActionBaseInfo
{
    unsigned short m_nID = 0;
    EActionTargetType m_nTargetType = ACTION_TARGET_NONE;
    EActionUseType m_nUseType = ACTION_USE_TURN;
    uint32_t m_nMPCost = 0;
};
