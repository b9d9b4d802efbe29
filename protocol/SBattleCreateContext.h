#pragma once

class CCharacter;
class CWorldScene;

// What a battle-start handler hands to the battle's constructor. All zero when made.
struct SBattleCreateContext
{
    unsigned char m_nType = 0;
    // Four u16 parameters, moved as one 64-bit value.
    unsigned short m_nParam[4] = {};
    unsigned int m_nSeed = 0;
    // Slot = camp * 3 + position: 0 to 2 the player's side, 3 to 5 the enemies; null empty.
    CCharacter* m_pCharacters[6] = {};
    // Left 0 by the battle-start handlers and copied into the battle.
    unsigned char m_nReserved[8] = {};
    CWorldScene* m_pWorldScene = nullptr;
};
