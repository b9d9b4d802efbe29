#pragma once
// The player's fighter: the character that carries the player's profession,
// level and attributes and wears the player's equipment. Every battle gets a
// clone of it.
#include "battle/CCharacter.h"
#include "battle/SCharacterCreateContext.h"

class CPlayer;

// The player fills type 1, the name, the profession and the level.
using SPlayerCharacterCreateContext = SCharacterCreateContext;

class CPlayerCharacter : public CCharacter
{
public:
    static constexpr unsigned char TYPE_PLAYER = 1;
    static constexpr unsigned char TYPE_PVP_TARGET = 4;

    CPlayerCharacter() = default;
    explicit CPlayerCharacter(const SPlayerCharacterCreateContext& ctx);

    CCharacter* Clone() override;
    // A clone that fights as an arena opponent's copy of the player.
    CPlayerCharacter* CloneForPvPTarget();
    const char* GetIconName() const override;
    void OnEnterBattle(CBattle* battle, unsigned char slot) override;
    void OnWin(CBattle*) override { }
    void OnLose(CBattle*) override { }

    CPlayer* GetPlayer() const { return m_pPlayer; }
    void SetPlayer(CPlayer* player) { m_pPlayer = player; }

private:
    CPlayer* m_pPlayer = nullptr; // not owned
};
