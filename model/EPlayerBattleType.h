#pragma once
// How far a player object was loaded from its data block.
enum EPlayerBattleType
{
    PLAYER_BATTLE_TYPE_PLAYING = 0, // the signed-in player
    PLAYER_BATTLE_TYPE_STORED = 2 // read only up to its battle statistics
};
