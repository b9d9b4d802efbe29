#pragma once
// The recharge reward-ratio activity: an activity whose text is the decimal bonus kind.
#include "model/HuoDongData.h"

struct RechargeEvent : HuoDongData
{
};
