/*
 * Holds the registry of effects and the base behaviour that derived effects override. Init sizes
 * the registry and then constructs the effects; each constructor enters its object at index id -
 * 1, and the destructor takes it out again. Init has to run before GetMagicEffectByID can find
 * anything.
 */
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

#include <memory>

std::vector<CMagicEffect*> CMagicEffect::m_vecAllMagicEffects;

namespace {

// Owner of the effects Init makes; defined after the registry, so at exit the
// effects go first and unregister from a registry that still exists.
std::vector<std::unique_ptr<CMagicEffect>> s_Owned;

} // namespace

CMagicEffect::CMagicEffect(unsigned short id)
    : m_nID(id)
{
    // An id outside the registry leaves the object unregistered without a word. A second effect
    // with the same id takes over the slot.
    if (id >= 1 && id <= m_vecAllMagicEffects.size())
        m_vecAllMagicEffects[id - 1] = this;
}

CMagicEffect::~CMagicEffect()
{
    // The slot is cleared only if it still points here; another effect with the same id may have
    // replaced this one.
    if (m_nID >= 1 && m_nID <= m_vecAllMagicEffects.size() && m_vecAllMagicEffects[m_nID - 1] == this)
        m_vecAllMagicEffects[m_nID - 1] = nullptr;
}

void CMagicEffect::OnBuffAdded(SMagicEffectContext& ctx)
{
    ctx.CallbackAndPause();
}

void CMagicEffect::OnBuffRemoved(SMagicEffectContext& ctx)
{
    // Unlike adding a buff or making an effect, a removal does not pause the battle.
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
    // Must come before the first constructor, which would find an empty registry and not enter
    // itself.
    m_vecAllMagicEffects.resize(EFFECT_COUNT, nullptr);
    s_Owned.emplace_back(new CMagicEffect(1));
    // Ids 2 to 5 share one class and differ only in the damage kind, which is id - 2.
    s_Owned.emplace_back(new CMagicEffectAttack(2, 0));
    s_Owned.emplace_back(new CMagicEffectAttack(3, 1));
    s_Owned.emplace_back(new CMagicEffectAttack(4, 2));
    s_Owned.emplace_back(new CMagicEffectAttack(5, 3));
    s_Owned.emplace_back(new CMagicEffectBomb(6));
    s_Owned.emplace_back(new CMagicEffectExecution(7));
    s_Owned.emplace_back(new CMagicEffectShield(8));
    s_Owned.emplace_back(new CMagicEffectManaShield(9));
    s_Owned.emplace_back(new CMagicEffectReflect(10));
    s_Owned.emplace_back(new CMagicEffectReflectAction(11));
    s_Owned.emplace_back(new CMagicEffectRemoveBuff(12));
    s_Owned.emplace_back(new CMagicEffectModifyAttr(13));
    s_Owned.emplace_back(new CMagicEffectModifyEffectResult(14));
    s_Owned.emplace_back(new CMagicEffectManaRestore(15));
}

CMagicEffect* CMagicEffect::GetMagicEffectByID(unsigned short id)
{
    if (id == 0 || id > m_vecAllMagicEffects.size())
        return nullptr;
    return m_vecAllMagicEffects[id - 1];
}
