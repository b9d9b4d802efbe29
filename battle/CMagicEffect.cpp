#include "battle/CMagicEffect.h"

#include "battle/CMagicEffectAttack.h"
#include "battle/CMagicEffectBomb.h"
#include "battle/CMagicEffectExecution.h"
#include "battle/CMagicEffectManaRestore.h"
#include "battle/CMagicEffectManaShield.h"
#include "battle/CMagicEffectModifyAttr.h"
#include "battle/CMagicEffectModifyEffectResult.h"
#include "battle/CMagicEffectReflect.h"
#include "battle/CMagicEffectReflectAction.h"
#include "battle/CMagicEffectRemoveBuff.h"
#include "battle/CMagicEffectShield.h"

std::vector<CMagicEffect*> CMagicEffect::m_vecAllMagicEffects;

CMagicEffect::CMagicEffect(unsigned short id)
    : m_nID(id)
{
    if (id >= 1 && id <= m_vecAllMagicEffects.size())
        m_vecAllMagicEffects[id - 1] = this;
}

CMagicEffect::~CMagicEffect()
{
    if (m_nID >= 1 && m_nID <= m_vecAllMagicEffects.size() && m_vecAllMagicEffects[m_nID - 1] == this)
        m_vecAllMagicEffects[m_nID - 1] = nullptr;
}

void CMagicEffect::OnBuffAdded(SMagicEffectContext& ctx)
{
    ctx.CallbackAndPause();
}

void CMagicEffect::OnBuffRemoved(SMagicEffectContext& ctx)
{
    ctx.Callback();
}

void CMagicEffect::MakeEffect(SMagicEffectContext& ctx)
{
    ctx.CallbackAndPause();
}

void CMagicEffect::Init()
{
    if (!m_vecAllMagicEffects.empty())
        return;
    m_vecAllMagicEffects.resize(EFFECT_COUNT, nullptr);
    // They live until the process ends.
    new CMagicEffect(1);
    new CMagicEffectAttack(2, 0);
    new CMagicEffectAttack(3, 1);
    new CMagicEffectAttack(4, 2);
    new CMagicEffectAttack(5, 3);
    new CMagicEffectBomb(6);
    new CMagicEffectExecution(7);
    new CMagicEffectShield(8);
    new CMagicEffectManaShield(9);
    new CMagicEffectReflect(10);
    new CMagicEffectReflectAction(11);
    new CMagicEffectRemoveBuff(12);
    new CMagicEffectModifyAttr(13);
    new CMagicEffectModifyEffectResult(14);
    new CMagicEffectManaRestore(15);
}

CMagicEffect* CMagicEffect::GetMagicEffectByID(unsigned short id)
{
    if (id == 0 || id > m_vecAllMagicEffects.size())
        return nullptr;
    return m_vecAllMagicEffects[id - 1];
}
