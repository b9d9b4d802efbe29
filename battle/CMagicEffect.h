#pragma once
// The rule one step or buff applies to one target. One object per effect id, in a
// registry of 15 built once at start. The base only calls the callback and pauses.
#include "battle/SMagicEffectContext.h"

#include <vector>

class CMagicEffect
{
public:
    static constexpr unsigned short EFFECT_COUNT = 15;

    explicit CMagicEffect(unsigned short id);
    virtual ~CMagicEffect();
    CMagicEffect(const CMagicEffect&) = delete;
    CMagicEffect& operator=(const CMagicEffect&) = delete;

    virtual void OnBuffAdded(SMagicEffectContext& ctx);
    virtual void OnBuffRemoved(SMagicEffectContext& ctx);
    virtual void MakeEffect(SMagicEffectContext& ctx);

    unsigned short GetID() const { return m_nID; }

    // Creates the fifteen effects once; a second call changes nothing.
    static void Init();
    // Null for an id without an effect.
    static CMagicEffect* GetMagicEffectByID(unsigned short id);

private:
    unsigned short m_nID;

    static std::vector<CMagicEffect*> m_vecAllMagicEffects; // by id - 1
};
