#pragma once
// What a skill looks for before it can be used.
enum EActionTargetType : unsigned char
{
    ACTION_TARGET_NONE = 0,
    ACTION_TARGET_ENEMIES = 1,
    ACTION_TARGET_FRIENDS = 2,
    ACTION_TARGET_OTHER_FRIENDS = 3,
    ACTION_TARGET_DEAD_FRIENDS = 4,
    ACTION_TARGET_ALL = 5,
    ACTION_TARGET_ALL_OTHERS = 6
};
