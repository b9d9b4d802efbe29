#pragma once
// What a battle is fought for; the battle keeps it and the player's results and
// starts go by it.
enum EBattleType : unsigned char
{
    BATTLE_TYPE_IDLE = 0, // the idle battle in the current scene
    BATTLE_TYPE_BOSS = 1, // parameter 0: the boss's scene
    BATTLE_TYPE_DAILY = 2, // parameter 0: the daily dungeon type
    BATTLE_TYPE_TOWER = 3, // parameter 0: the wave of the floor
    BATTLE_TYPE_ARENA = 4,
    BATTLE_TYPE_NEW_PLAYER = 5, // parameter 0: the number of the new-player battle
    // Parameter 0: the guild level of the boss. Its result brings no drops: the
    // damage and its pay come as guild messages.
    BATTLE_TYPE_GUILD_BOSS = 6
};
