#pragma once
// Which battle skill list an action's skills go to.
enum EActionUseType : unsigned char
{
    ACTION_USE_TURN = 0,
    ACTION_USE_DEATH = 1,
    ACTION_USE_TYPE_COUNT = 2
};
