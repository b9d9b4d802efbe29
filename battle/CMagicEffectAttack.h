#pragma once
// Deals damage, or heals with a negative strength: hit, critical and block tests,
// the amount by damage kind, the attack events and the target's counterattack.
#include "battle/CMagicEffect.h"

class CMagicEffectAttack : public CMagicEffect
{
public:
    // Kind 0 rolled attack less defence, 1 share of the current HP, 2 the strength
    // itself, 3 share of the maximum HP.
    CMagicEffectAttack(unsigned short id, unsigned char damageKind);

    void MakeEffect(SMagicEffectContext& ctx) override;

private:
    // The amount before critical and block; draws the attack roll for kind 0.
    int32_t RollAmount(SMagicEffectContext& ctx, CCharacter* attacker, bool heal) const;
    void Counterattack(SMagicEffectContext& ctx) const;

    unsigned char m_nDamageKind;
};
