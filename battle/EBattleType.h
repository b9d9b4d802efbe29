#pragma once
// What a battle is fought for; kept by the battle (CBattle::GetType) from its start.
enum EBattleType : unsigned char
{
    BATTLE_IDLE = 0, // the idle battle in the current world scene
    BATTLE_BOSS = 1, // parameter 0: the boss's world scene
    BATTLE_DAILY = 2, // parameter 0: the daily type 0 to 2
    BATTLE_TOWER = 3, // parameter 0: the floor's wave 0 to 2
    BATTLE_ARENA = 4,
    BATTLE_NEW_PLAYER = 5 // parameter 0: the number of the new-player battle
};
