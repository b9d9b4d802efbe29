#pragma once
// Where a battle shows its effects: the battle page sets itself while it exists. A
// battle without a view plays on unseen, with the same timing.
#include "CommonFile/TInstalled.h"

class CCharacter;

class IBattleView : public TInstalled<IBattleView>
{
public:
    // Get() is null while no page shows battles.
    // An effect from attacker on target.
    virtual void PlayFx(CCharacter* attacker, CCharacter* target, const char* file) = 0;
    // A bolt flying from one fighter to another in ms milliseconds.
    virtual void PlayBoltFx(CCharacter* from, CCharacter* to, const char* file, unsigned int ms) = 0;
    // A full-screen effect of the caster's; the time it shows.
    virtual unsigned int PlayBigFx(CCharacter* caster, const char* file) = 0;

protected:
    IBattleView() = default;
    ~IBattleView() = default;
};
