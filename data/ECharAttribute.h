#pragma once
// The 31 attributes of a fighter, in the order every attribute array and every
// wire record uses.
// A fixed underlying type: attribute numbers also come from step parameters and the
// wire, and every int must be a valid value until the range check where it is used.
enum ECharAttribute : int
{
    CHAR_ATTR_PRIMARY_0 = 0,
    CHAR_ATTR_PRIMARY_1 = 1,
    CHAR_ATTR_PRIMARY_2 = 2,
    CHAR_ATTR_PRIMARY_3 = 3,
    CHAR_ATTR_HP = 4,
    CHAR_ATTR_MP = 5,
    CHAR_ATTR_ATTACK_MIN = 6,
    CHAR_ATTR_ATTACK_MAX = 7,
    CHAR_ATTR_DEFENCE = 8,
    CHAR_ATTR_MAGIC_DEFENCE = 9,
    CHAR_ATTR_CRITICAL = 10,
    CHAR_ATTR_ACCURACY = 11,
    CHAR_ATTR_DODGE = 12,
    CHAR_ATTR_CRITICAL_RESISTANCE = 13,
    CHAR_ATTR_HP_REGEN = 14,
    CHAR_ATTR_MP_REGEN = 15,
    CHAR_ATTR_CRITICAL_DAMAGE = 16,
    CHAR_ATTR_BLOCK = 17,
    CHAR_ATTR_COUNTERATTACK = 18,
    CHAR_ATTR_DOUBLE_CAST = 19,
    CHAR_ATTR_CRITICAL_REDUCTION = 20,
    CHAR_ATTR_LIFE_LEECH = 21,
    CHAR_ATTR_REFLECTION = 22,
    CHAR_ATTR_PENETRATION = 23,
    CHAR_ATTR_MAGIC_PENETRATION = 24,
    CHAR_ATTR_MONEY_BONUS = 25,
    CHAR_ATTR_DROP_BONUS = 26,
    CHAR_ATTR_EXP_BONUS = 27,
    CHAR_ATTR_DEBUFF_RESISTANCE = 28,
    CHAR_ATTR_HP_REGEN_PERCENT = 29,
    CHAR_ATTR_MP_REGEN_PERCENT = 30,
    CHAR_ATTR_COUNT = 31,
    // Pseudo attributes that only CCharacter::ModifyAttr accepts.
    CHAR_ATTR_ATTACK = 32, // both attack bounds
    CHAR_ATTR_HP_PERCENT = 33,
    CHAR_ATTR_MP_PERCENT = 34
};

// The four primary attributes feed the twelve battle attributes 4 to 15.
constexpr int CHAR_PRIMARY_ATTR_COUNT = 4;
constexpr int CHAR_DERIVED_ATTR_FIRST = CHAR_ATTR_HP;
constexpr int CHAR_DERIVED_ATTR_COUNT = 12;
