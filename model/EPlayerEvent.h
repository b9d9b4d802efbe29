#pragma once
// The 55 event slots of the player. Integer arguments travel as the value of the
// data pointer; item changes as a pointer to an SPropChangeEvent.
enum EPlayerEvent
{
    PLAYER_EVENT_RESULT = 0, // the server's result code
    PLAYER_EVENT_BATTLE_BEGIN = 1, // the battle
    PLAYER_EVENT_BATTLE_LOG = 2, // the line's text
    PLAYER_EVENT_BATTLE_RESULT = 3, // the player
    PLAYER_EVENT_ENTER_SCENE = 4, // the player
    PLAYER_EVENT_PROP_CHANGED = 5, // SPropChangeEvent
    PLAYER_EVENT_GEM_TAKEN_OFF = 6, // SPropChangeEvent
    PLAYER_EVENT_SKILL_PAGES = 7, // the player
    PLAYER_EVENT_PET_SKILLS = 8, // the pet
    PLAYER_EVENT_LEVEL = 9, // the player
    PLAYER_EVENT_EXP = 10, // signed change
    PLAYER_EVENT_MONEY = 11,
    PLAYER_EVENT_DIAMOND = 12,
    PLAYER_EVENT_RONGLIANZHI = 13,
    PLAYER_EVENT_ACHIEVEMENT = 14,
    PLAYER_EVENT_MILITARY = 15,
    PLAYER_EVENT_REPUTATION = 16,
    PLAYER_EVENT_WIN_NUMBER = 17,
    PLAYER_EVENT_VIP_EXP = 18,
    PLAYER_EVENT_CONTRIBUTION = 19,
    PLAYER_EVENT_CONSORTIA_ID = 20, // the new guild id
    PLAYER_EVENT_ATTRS = 21, // null
    PLAYER_EVENT_CHARGE_AMOUNT = 22,
    PLAYER_EVENT_CLOAK_LEVEL = 23, // the new cloak level
    PLAYER_EVENT_ATTR_0 = 24, // + n for attribute n, argument n
    PLAYER_EVENT_COUNT = PLAYER_EVENT_ATTR_0 + 31
};
