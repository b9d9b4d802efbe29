#pragma once
// The 48 slots of every fighter's event bus. 11 + n reports a change of attribute n.
enum ECharEvent : int
{
    CHAR_EVENT_USED_SKILL = 0, // the CSkill
    CHAR_EVENT_HIT = 1, // effect context
    CHAR_EVENT_ATTACK_DAMAGED_TARGET = 2, // effect context
    CHAR_EVENT_ATTACK_DAMAGED_ATTACKER = 3, // effect context
    CHAR_EVENT_TARGETED = 4, // action context
    CHAR_EVENT_BEFORE_ATTACK_ATTACKER = 5, // effect context
    CHAR_EVENT_BEFORE_ATTACK_TARGET = 6, // effect context
    CHAR_EVENT_DAMAGE_CASTER = 7, // effect context
    CHAR_EVENT_DAMAGE_TARGET = 8, // effect context or none
    CHAR_EVENT_HEAL_HEALER = 9, // effect context
    CHAR_EVENT_HEAL_HEALED = 10, // effect context
    CHAR_EVENT_ATTR_0 = 11, // the attribute number
    CHAR_EVENT_HP_CHANGED = 15,
    CHAR_EVENT_MP_CHANGED = 16,
    CHAR_EVENT_ATTACKED = 42, // effect context
    CHAR_EVENT_HEALED = 43, // the amount
    CHAR_EVENT_LIFE_LEECH = 44, // the amount
    CHAR_EVENT_REFLECTED = 45, // the amount
    CHAR_EVENT_COUNTERATTACK = 46, // none
    CHAR_EVENT_DOUBLE_CAST = 47, // none
    CHAR_EVENT_COUNT = 48
};
