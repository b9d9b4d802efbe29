#pragma once
// The item type number every template keeps. 15 and 16 are not used.
enum EPropType
{
    PROP_TYPE_MATERIAL = 0,
    PROP_TYPE_PET_ADVANCE_BOOK = 1,
    PROP_TYPE_PET_AURA = 2,
    PROP_TYPE_GEM = 3,
    PROP_TYPE_WEAPON = 4,
    PROP_TYPE_SUBWEAPON = 5,
    PROP_TYPE_HEAD = 6,
    PROP_TYPE_NECKLACE = 7,
    PROP_TYPE_BODY = 8,
    PROP_TYPE_LEG = 9,
    PROP_TYPE_BELT = 10,
    PROP_TYPE_RING = 11,
    PROP_TYPE_HAND = 12,
    PROP_TYPE_FOOT = 13,
    PROP_TYPE_PET = 14,
    PROP_TYPE_GIFT_BOX = 17,
    PROP_TYPE_DROP_GROUP = 18,
    PROP_TYPE_TREASURE_CHEST = 19,
    PROP_TYPE_PSEUDO = 20
};

// Ten equipment slots, one per equipment type; slot = type - PROP_TYPE_WEAPON.
constexpr int EQUIP_SLOT_COUNT = 10;

inline bool IsEquipType(unsigned int type)
{
    return type >= PROP_TYPE_WEAPON && type <= PROP_TYPE_FOOT;
}
