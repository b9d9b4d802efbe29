/*
 * Runs one action step: Do shows the opening effects and picks the targets, and ApplyMagicEffect
 * then handles them one at a time. An instant step makes its effect on a temporary context, while
 * the other kinds put a CBuff on the target or the caster. When a caster buff later runs its step,
 * m_pRedirect leads through the same target selection but makes that buff's effect. The action
 * context is shared throughout, so resistance rolls carry over between steps.
 */
#include "battle/SSubAction.h"

#include "battle/CBattle.h"
#include "battle/CBuff.h"
#include "battle/CCharacter.h"
#include "battle/ECharEvent.h"
#include "battle/SActionContext.h"

void SSubAction::Do(SActionContext& ctx) const
{
    CBattle* battle = ctx.m_pBattle;
    CCharacter* caster = ctx.m_pCaster;
    if (!battle || !caster)
        return;

    // Without a redirect the buff is only being put on, so target selection waits. With one, the
    // buff is already running and must get past this branch.
    if (IsCasterBuff(m_nKind) && !ctx.m_pRedirect) {
        battle->PlayFx(caster, caster, m_strBuffFx.c_str());
        if (m_nBuffFxPause != 0)
            battle->Pause(m_nBuffFxPause);
        ApplyMagicEffect(ctx, ctx.m_pTarget);
        return;
    }

    battle->PlayBigFx(caster, m_strBigFx.c_str());
    if (!m_nReverse)
        battle->PlayFx(caster, caster, m_strCastFx.c_str());

    // Lists are taken once, before any effect is applied.
    CCharacter* targets[6] = {};
    unsigned int count = 0;
    switch (m_nTargetSelection) {
    case 0:
        targets[count++] = caster;
        break;
    case 1:
    case 8:
        // May be null; ApplyMagicEffect deals with that.
        targets[count++] = ctx.m_pTarget;
        break;
    case 2:
        count = battle->GetAllCharacters(targets, true);
        break;
    case 3:
        count = battle->GetAllEnemies(caster, targets, true);
        break;
    case 4:
    case 7: {
        CCharacter* all[6] = {};
        const unsigned int n = m_nTargetSelection == 4 ? battle->GetAllEnemies(caster, all, true)
                                                       : battle->GetAllFriends(caster, all, true);
        // The action's own target is left out, and count moves only for fighters kept, so the list
        // has no gaps.
        for (unsigned int i = 0; i < n; ++i) {
            if (all[i] != ctx.m_pTarget)
                targets[count++] = all[i];
        }
        break;
    }
    case 5: {
        CCharacter* enemies[6] = {};
        const unsigned int n = battle->GetAllEnemies(caster, enemies, true);
        // With no enemy left, nothing is drawn and the step applies to nobody.
        if (n > 0) {
            targets[count++] = enemies[battle->GetRand().Rand<unsigned char>(0, static_cast<unsigned char>(n))];
        }
        break;
    }
    case 6:
        count = battle->GetAllFriends(caster, targets, true);
        break;
    default:
        break;
    }
    for (unsigned int i = 0; i < count; ++i)
        ApplyMagicEffect(ctx, targets[i]);
}

void SSubAction::ApplyMagicEffect(SActionContext& ctx, CCharacter* target) const
{
    CBattle* battle = ctx.m_pBattle;
    CCharacter* caster = ctx.m_pCaster;
    if (!battle || !caster)
        return;

    // False only while a caster buff is being put on; its effects were shown in Do.
    const bool showFx = ctx.m_pRedirect || !IsCasterBuff(m_nKind);
    ctx.m_pCurSubAction = this;
    ctx.m_pCurTarget = target;

    // A target-type-0 skill may never have had a target: then only a caster buff,
    // which needs none, is put on; nothing is shown or applied to nobody.
    if (!target && showFx)
        return;

    if (showFx) {
        if (!m_nReverse) {
            if (m_nBoltTime != 0) {
                battle->PlayBoltFx(caster, target, m_strBoltFx.c_str(), m_nBoltTime);
                battle->Pause(m_nBoltTime);
            }
            battle->PlayFx(caster, target, m_strHitFx.c_str());
        } else {
            // In reverse the cast effect plays on the action's target, then the bolt flies from
            // the current target back to the caster, who gets the hit effect.
            battle->PlayFx(caster, ctx.m_pTarget, m_strCastFx.c_str());
            if (m_nBoltTime != 0) {
                battle->PlayBoltFx(target, caster, m_strBoltFx.c_str(), m_nBoltTime);
                battle->Pause(m_nBoltTime);
            }
            battle->PlayFx(caster, caster, m_strHitFx.c_str());
        }
        if (!(ctx.m_nFlags & (ACTION_FLAG_REFLECTED | ACTION_FLAG_COUNTERATTACK)))
            target->Trigger(CHAR_EVENT_TARGETED, &ctx);
    }

    if (ctx.m_pRedirect) {
        // The buff's own context is aimed at each target in turn, and keeps the last one
        // afterwards.
        ctx.m_pRedirect->m_pTarget = target;
        ctx.m_pRedirect->MakeEffect();
        return;
    }

    if (m_nKind == SUB_ACTION_INSTANT) {
        SMagicEffectContext e;
        FillContext(e, ctx, target);
        e.m_nPause = m_nEffectPause;
        e.MakeEffect();
        return;
    }
    if (IsTargetBuff(m_nKind) || IsCasterBuff(m_nKind))
        AddBuff(ctx, target);
}

void SSubAction::FillContext(SMagicEffectContext& e, const SActionContext& ctx, CCharacter* target) const
{
    e.m_nEffectID = m_nEffectID;
    e.m_pBattle = ctx.m_pBattle;
    e.m_pTarget = target;
    e.m_pCaster = ctx.m_pCaster;
    e.m_nFlags = ctx.m_nFlags;
    for (int i = 0; i < 4; ++i)
        e.m_nParam[i] = m_nParam[i];
    e.m_pCallback = m_pHandler;
}

bool SSubAction::Resists(SActionContext& ctx, CCharacter* target) const
{
    if (!target)
        return false;
    const unsigned char slot = target->GetCampPostion();
    // A slot outside the array cannot store a roll, so such a fighter never resists.
    if (slot >= 6)
        return false;
    if (ctx.m_nResist[slot] == RESIST_NOT_ROLLED) {
        const int r = ctx.m_pBattle->GetRand().Rand<int>(0, 10000);
        // With a resistance of 3000, a roll of 2999 resists and 3000 does not.
        ctx.m_nResist[slot] = r < target->GetAttr(CHAR_ATTR_DEBUFF_RESISTANCE) ? RESIST_RESISTED : RESIST_NOT_RESISTED;
    }
    return ctx.m_nResist[slot] == RESIST_RESISTED;
}

void SSubAction::AddBuff(SActionContext& ctx, CCharacter* target) const
{
    // Rolled before the duplicate check, so a buff already held still uses up the fighter's one
    // roll. For a harmful caster buff, too, the target's resistance decides.
    if ((m_nFlags & SUB_ACTION_HARMFUL) && Resists(ctx, target))
        return;
    CCharacter* holder = IsTargetBuff(m_nKind) ? target : ctx.m_pCaster;
    if (!holder || holder->HasBuff(m_nBuffID, m_nBuffLevel))
        return;

    CBuff* buff = new CBuff(*this);
    FillContext(*buff, ctx, target);
    const bool onTarget = IsTargetBuff(m_nKind);
    // One pause holds while the buff is being added, the other from then on. A target buff with
    // effect pause 0 and alternate pause 800 adds no wait at first, then 800 per effect.
    buff->m_nPause = onTarget ? m_nEffectPause : m_nAlternatePause;
    // The buff may be refused, or removed by its own effect, inside AddBuff.
    CBuff::CHold hold(buff);
    if (holder->AddBuff(buff) && !buff->IsRemoved())
        buff->m_nPause = onTarget ? m_nAlternatePause : m_nEffectPause;
}
