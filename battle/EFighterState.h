#pragma once
// The seven special-state counters of a fighter, numbered 1 to 7; active above 0.
enum EFighterState : unsigned char
{
    SPECIAL_STATE_CANNOT_ACT = 1,
    SPECIAL_STATE_ALWAYS_MISS = 2,
    SPECIAL_STATE_ATTACK_SKILL_ONLY = 3,
    SPECIAL_STATE_ALWAYS_HIT = 4,
    SPECIAL_STATE_CANNOT_BE_HIT = 5,
    SPECIAL_STATE_UNTARGETABLE = 6,
    SPECIAL_STATE_ALWAYS_CRITICAL = 7,
    SPECIAL_STATE_COUNT = 7
};
