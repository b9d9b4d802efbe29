/*
 * Resolves one attack or heal described by the context: m_nParam[0] is the strength, negative for
 * a heal, m_nParam[1] the leech share and m_nParam[3] the attack flags. MakeEffect runs the tests,
 * gets the amount from RollAmount, hands it to the target's Damage or Heal, and may end in
 * Counterattack. The flags double as results: a critical or block bit left set means it happened,
 * while a hit bit left set means a miss. All draws come from the battle's one generator, so their
 * number and order matter.
 */
#include "battle/CMagicEffectAttack.h"

#include "battle/BattleMath.h"
#include "battle/CAction.h"
#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "battle/CSkill.h"
#include "battle/ECharEvent.h"
#include "battle/EFighterState.h"
#include "battle/SActionContext.h"
#include "data/CFormula.h"
#include "data/FloatTruncation.h"

CMagicEffectAttack::CMagicEffectAttack(unsigned short id, unsigned char damageKind)
    : CMagicEffect(id)
    , m_nDamageKind(damageKind)
{
}

void CMagicEffectAttack::MakeEffect(SMagicEffectContext& ctx)
{
    CCharacter* target = ctx.m_pTarget;
    CCharacter* caster = ctx.m_pCaster;
    if (!target || !caster || !ctx.m_pBattle)
        return;
    const bool heal = ctx.m_nParam[0] < 0;
    // Only damage needs a living target; a heal goes on for a dead one.
    if (!heal && !target->IsAlive())
        return;
    // A turned-back step strikes its own user with the user's own values.
    CCharacter* attacker = (ctx.m_nFlags & ACTION_FLAG_REFLECTED) ? target : caster;
    SRand& rand = ctx.m_pBattle->GetRand();
    uint32_t flags = static_cast<uint32_t>(ctx.m_nParam[3]);

    if (flags & ATTACK_FLAG_HIT_TEST) {
        float chance;
        // The order sets the priority: a caster that always misses does so even with the
        // always-hit state, and always-hit beats a target that cannot be hit.
        if (caster->GetSpecialState(SPECIAL_STATE_ALWAYS_MISS))
            chance = 0.f;
        else if (caster->GetSpecialState(SPECIAL_STATE_ALWAYS_HIT))
            chance = 1.f;
        else if (target->GetSpecialState(SPECIAL_STATE_CANNOT_BE_HIT))
            chance = 0.f;
        else
            chance = CFormula::Inst().HitRate(attacker->GetAttr(CHAR_ATTR_ACCURACY),
                target->GetAttr(CHAR_ATTR_DODGE), static_cast<short>(attacker->GetLevel()),
                static_cast<short>(target->GetLevel()));
        // Drawn even when the chance is fixed at 0 or 1, so these states do not shift the later
        // draws.
        if (rand.Rand<float>(0.f, 1.f) < chance)
            flags &= ~ATTACK_FLAG_HIT_TEST;
    }

    int32_t amount = 0;
    // A miss makes no critical, block or amount draw and leaves the amount at 0.
    if (!(flags & ATTACK_FLAG_HIT_TEST)) {
        if (flags & ATTACK_FLAG_CRITICAL_TEST) {
            const float chance = caster->GetSpecialState(SPECIAL_STATE_ALWAYS_CRITICAL)
                ? 1.f
                : CFormula::Inst().CriticalRate(attacker->GetAttr(CHAR_ATTR_CRITICAL),
                    target->GetAttr(CHAR_ATTR_CRITICAL_RESISTANCE), attacker->GetLevel(),
                    target->GetAttr(CHAR_ATTR_CRITICAL_REDUCTION));
            if (rand.Rand<float>(0.f, 1.f) >= chance)
                flags &= ~ATTACK_FLAG_CRITICAL_TEST;
        }
        if (flags & ATTACK_FLAG_BLOCK_TEST) {
            // With a block of 3000, a draw of 2999 keeps the flag and 3000 clears it.
            if (rand.Rand<int>(0, 10000) >= target->GetAttr(CHAR_ATTR_BLOCK))
                flags &= ~ATTACK_FLAG_BLOCK_TEST;
        }
        amount = RollAmount(ctx, attacker, heal);
        if (!heal && amount < 0)
            amount = 0;
        if (flags & ATTACK_FLAG_CRITICAL_TEST) {
            // A critical is worth 1.5 times before any bonus. With a critical damage of 5000 the
            // factor is 20000 / 10000 = 2, so 200 becomes 400; a block then halves it to 200.
            const int32_t bonus = WrapAdd(attacker->GetAttr(CHAR_ATTR_CRITICAL_DAMAGE), 15000);
            amount = TruncToInt32(static_cast<float>(amount) * (static_cast<float>(bonus) / 10000.0f));
        }
        if (flags & ATTACK_FLAG_BLOCK_TEST)
            amount = TruncToInt32(static_cast<float>(amount) * 0.5f);
    }

    ctx.m_nResultFlags = flags;
    // Stored before any event fires, since the handlers work on the context and the amount is read
    // back from it afterwards.
    ctx.m_nResultValue = amount;
    if (!heal) {
        ctx.m_nSecondValue = ctx.m_nParam[1];
        if (flags & ATTACK_FLAG_ATTACK_EVENTS) {
            target->Trigger(CHAR_EVENT_BEFORE_ATTACK_TARGET, &ctx);
            caster->Trigger(CHAR_EVENT_BEFORE_ATTACK_ATTACKER, &ctx);
            amount = ctx.m_nResultValue;
        }
        if (amount >= 1) {
            target->Damage(amount, &ctx);
            // Handlers inside Damage may have reduced the result; at 0 the attack-damaged events
            // below do not fire.
            amount = ctx.m_nResultValue;
        } else {
            ctx.Callback();
            target->Trigger(CHAR_EVENT_ATTACKED, &ctx);
            ctx.PauseBattle();
        }
    } else {
        // A heal's amount is negative: a roll of 100 at strength -5000 gives -50, turned into 50
        // here. Heal takes its amount from m_nSecondValue, so this must be set first. The negative
        // amount also keeps a heal out of the attack-damaged events.
        ctx.m_nSecondValue = WrapNeg(amount);
        target->Heal(WrapNeg(amount), &ctx);
    }

    if (amount > 0 && (flags & ATTACK_FLAG_ATTACK_EVENTS)) {
        target->Trigger(CHAR_EVENT_ATTACK_DAMAGED_TARGET, &ctx);
        caster->Trigger(CHAR_EVENT_ATTACK_DAMAGED_ATTACKER, &ctx);
    }

    // Reflected steps and counterattacks are not answered, which keeps two fighters from
    // countering each other without end.
    if (target->IsAlive() && (flags & ATTACK_FLAG_COUNTERATTACK)
        && !(ctx.m_nFlags & (ACTION_FLAG_REFLECTED | ACTION_FLAG_COUNTERATTACK)))
        Counterattack(ctx);
}

int32_t CMagicEffectAttack::RollAmount(SMagicEffectContext& ctx, CCharacter* attacker, bool heal) const
{
    CCharacter* target = ctx.m_pTarget;
    const float c = static_cast<float>(ctx.m_nParam[0]) / 10000.0f;
    switch (m_nDamageKind) {
    case 0: {
        const int32_t low = attacker->GetAttr(CHAR_ATTR_ATTACK_MIN);
        const int32_t high = WrapAdd(attacker->GetAttr(CHAR_ATTR_ATTACK_MAX), 1);
        int32_t r = ctx.m_pBattle->GetRand().Rand<int>(low, high);
        // A heal leaves before the defence is applied.
        if (heal)
            return TruncToInt32(static_cast<float>(r) * c);
        if (r < 0)
            r = 0;
        const bool magic = ctx.m_pCaster->IsMagicDmg();
        const int32_t defence = target->GetAttr(magic ? CHAR_ATTR_MAGIC_DEFENCE : CHAR_ATTR_DEFENCE);
        const int32_t penetration
            = attacker->GetAttr(magic ? CHAR_ATTR_MAGIC_PENETRATION : CHAR_ATTR_PENETRATION);
        int32_t effective
            = TruncToInt32(static_cast<float>(defence) * (1.0f - static_cast<float>(penetration) / 10000.0f));
        if (effective < 0)
            effective = 0;
        // Both are at least 0 here, so the difference cannot overflow.
        return TruncToInt32(static_cast<float>(r - effective) * c);
    }
    case 1:
        return TruncToInt32(static_cast<float>(target->GetAttr(CHAR_ATTR_HP)) * c);
    case 2:
        return ctx.m_nParam[0];
    case 3:
        return TruncToInt32(static_cast<float>(target->GetMaxHp()) * c);
    default:
        return 0;
    }
}

void CMagicEffectAttack::Counterattack(SMagicEffectContext& ctx) const
{
    CCharacter* target = ctx.m_pTarget;
    // The draw is made whatever follows, so the sequence stays the server's.
    if (ctx.m_pBattle->GetRand().Rand<int>(0, 10000) >= target->GetAttr(CHAR_ATTR_COUNTERATTACK))
        return;
    // Fires once the draw succeeds, even if no action follows.
    target->Trigger(CHAR_EVENT_COUNTERATTACK, nullptr);
    // A fighter from the wire may have no attack skill, or one without an action.
    CSkill* skill = target->GetAttackSkill();
    CAction* action = skill ? skill->GetAction() : nullptr;
    if (!action)
        return;
    SActionContext counter;
    counter.m_pBattle = ctx.m_pBattle;
    counter.m_pCaster = target;
    // The roles are swapped: the fighter just struck acts, and the original caster is its target.
    counter.m_pTarget = ctx.m_pCaster;
    counter.m_nFlags = ACTION_FLAG_COUNTERATTACK;
    action->Do(counter);
}
