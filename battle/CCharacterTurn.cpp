// What a fighter does in its turn and how it takes damage, healing and a kill.
#include "CommonFile/TriggerData.h"
#include "battle/BattleMath.h"
#include "battle/CBattle.h"
#include "battle/CBuff.h"
#include "battle/CCharacter.h"
#include "battle/CSkill.h"
#include "battle/ECharEvent.h"
#include "battle/SActionContext.h"
#include "battle/SMagicEffectContext.h"
#include "data/CDictionary.h"
#include "data/CInfoFormatter.h"
#include "data/FloatTruncation.h"
#include "data/SWorkData.h"
#include "model/ChatMarkup.h"
#include "model/IGameHost.h"

namespace {

void WriteAmountLine(const char* key, const CCharacter* who, int32_t amount)
{
    CInfoFormatter fmt(CDictionary::Inst().GetValueByKey(key));
    fmt << who->GetNameWithCampColor() << amount;
    IGameHost::Get().Log(CHANNEL_BATTLE_LOG) << fmt.GetBuf() << '\n';
}

// A gain never overfills: compared with what is missing as unsigned, so a negative
// gain counts as more than anything missing, as on the server.
int32_t Regeneration(const SAttribute& a, int32_t flat, int32_t perTenThousand)
{
    // The product is taken in 64 bits so a large maximum cannot overflow it. With a maximum of
    // 2000, flat 50 and 500 per ten thousand, the gain is 50 + 100 = 150; at an offset of -300 all
    // 150 are returned, at -80 only 80, and at 0 nothing.
    const int32_t gain
        = static_cast<int32_t>(flat + static_cast<int64_t>(perTenThousand) * a.GetMaxValue() / 10000);
    const uint32_t missing = 0u - static_cast<uint32_t>(a.CurOffset);
    return static_cast<uint32_t>(gain) < missing ? gain : static_cast<int32_t>(missing);
}

} // namespace

void CCharacter::OnTurn(CBattle* battle)
{
    // Read before the buffs take their turn, so a cannot-act state lifted by a buff's OnTurn still
    // costs the fighter this turn.
    const bool canAct = !GetSpecialState(SPECIAL_STATE_CANNOT_ACT);
    WalkBuffs([](CBuff* buff) {
        if (!buff->IsRemoved())
            buff->OnTurn();
    });

    SActionContext ctx;
    ctx.m_pBattle = battle;
    ctx.m_pCaster = this;
    CSkill* chosen = nullptr;
    if (canAct) {
        // The search starts at the remembered skill and runs to the end of the list without
        // wrapping, taking the first usable one. With skills A, B, C and the rotation at B: if B
        // is refused and C passes, C is used and the next turn starts at A again.
        CSkill* s = m_pRotation ? m_pRotation : GetFirstBattleSkill(ACTION_USE_TURN);
        for (; s; s = s->NextBattleSkill()) {
            if (s->CheckUseAction(ctx) > 0) {
                chosen = s;
                break;
            }
        }
        CSkill* next = chosen ? chosen->NextBattleSkill() : nullptr;
        // Settled before the skill is used. If none was usable, the rotation also returns to the
        // first turn skill.
        m_pRotation = next ? next : GetFirstBattleSkill(ACTION_USE_TURN);
    }
    if (chosen) {
        chosen->UseAction(ctx);
        Trigger(CHAR_EVENT_USED_SKILL, chosen);
    }

    WalkBuffs([](CBuff* buff) {
        if (!buff->IsRemoved())
            buff->Check();
    });

    // The fighter may have died from its own action, through reflection or a counterattack, or
    // from a buff; a dead fighter must not regenerate.
    if (!IsAlive())
        return;
    // Both gains are worked out before either is added, so whatever the HP change sets off cannot
    // alter the MP gain.
    const int32_t hp = Regeneration(
        m_Attrs[CHAR_ATTR_HP], GetAttr(CHAR_ATTR_HP_REGEN), GetAttr(CHAR_ATTR_HP_REGEN_PERCENT));
    const int32_t mp = Regeneration(
        m_Attrs[CHAR_ATTR_MP], GetAttr(CHAR_ATTR_MP_REGEN), GetAttr(CHAR_ATTR_MP_REGEN_PERCENT));
    // A raw add of the current offset; the gain above already keeps it at most 0.
    if (hp != 0)
        ModifyAttr(CHAR_ATTR_HP, hp, ATTR_MODIFY_CUR_OFFSET);
    if (mp != 0)
        ModifyAttr(CHAR_ATTR_MP, mp, ATTR_MODIFY_CUR_OFFSET);
}

void CCharacter::OnDead(CBattle* battle)
{
    // Unlike a turn, which uses one skill, a death uses each death skill that passes its check,
    // every one with a fresh context.
    for (CSkill* s = GetFirstBattleSkill(ACTION_USE_DEATH); s; s = s->NextBattleSkill()) {
        SActionContext ctx;
        ctx.m_pBattle = battle;
        ctx.m_pCaster = this;
        if (s->CheckUseAction(ctx))
            s->UseAction(ctx);
    }
}

void CCharacter::Damage(int amount, SMagicEffectContext* ctx)
{
    CCharacter* caster = ctx ? ctx->m_pCaster : nullptr;
    if (caster)
        caster->Trigger(CHAR_EVENT_DAMAGE_CASTER, ctx);
    Trigger(CHAR_EVENT_DAMAGE_TARGET, ctx);
    // With a context the argument gives way to m_nResultValue, which the handlers of the two
    // events above may have changed. A caller passing a context must therefore store the amount
    // there first.
    if (ctx)
        amount = ctx->m_nResultValue;
    m_Attrs[CHAR_ATTR_HP].ModifyCurValue(WrapNeg(amount));
    Trigger(CHAR_EVENT_HP_CHANGED, ToTriggerData(static_cast<int>(CHAR_ATTR_HP)));
    // Damage without a context ends here: no callback, pause, leech, reflection or hit event.
    if (!ctx) {
        if (amount != 0)
            Trigger(CHAR_EVENT_ATTACKED, nullptr);
        return;
    }
    ctx->Callback();
    // Damage brought down to 0 still gets its callback and pause, but no attacked event, leech,
    // reflection or hit event.
    if (amount == 0) {
        ctx->PauseBattle();
        return;
    }

    if ((ctx->m_nResultFlags & ATTACK_FLAG_LIFE_LEECH) && caster) {
        // m_nSecondValue comes in as the leech share and is then overwritten with the leeched
        // amount, so the heal handlers can adjust it before it is read back. For 500 damage, a
        // share of 1000 plus the caster's 500 makes 1500, and 500 * 1500 / 10000 = 75 HP.
        const int32_t share = WrapAdd(ctx->m_nSecondValue, caster->GetAttr(CHAR_ATTR_LIFE_LEECH));
        // Multiply first, then divide: the server's order.
        ctx->m_nSecondValue = TruncToInt32(static_cast<float>(amount) * static_cast<float>(share) / 10000.0f);
        caster->Trigger(CHAR_EVENT_HEAL_HEALER, ctx);
        caster->Trigger(CHAR_EVENT_HEAL_HEALED, ctx);
        const int32_t leech = ctx->m_nSecondValue;
        if (leech > 0) {
            caster->m_Attrs[CHAR_ATTR_HP].ModifyCurValue(leech);
            caster->Trigger(CHAR_EVENT_HP_CHANGED, ToTriggerData(static_cast<int>(CHAR_ATTR_HP)));
            caster->Trigger(CHAR_EVENT_LIFE_LEECH, ToTriggerData(leech));
            WriteAmountLine("battle_info_life_leech", caster, leech);
        }
    }

    Trigger(CHAR_EVENT_ATTACKED, ctx);
    ctx->PauseBattle();

    if ((ctx->m_nResultFlags & ATTACK_FLAG_REFLECTION) && caster && ctx->m_pTarget) {
        // With 400 damage and a reflection of 2500, 100 goes back to the caster.
        const uint32_t reflected = TruncToUint32(static_cast<float>(amount)
            * static_cast<float>(ctx->m_pTarget->GetAttr(CHAR_ATTR_REFLECTION)) / 10000.0f);
        if (reflected != 0) {
            // The struck fighter stands as both caster and target of the returned damage, while
            // the HP is lost by the fighter Damage is called on. m_nResultValue has to be filled
            // because the nested call takes its amount from there.
            SMagicEffectContext back;
            back.m_pTarget = this;
            back.m_pCaster = this;
            back.m_nResultValue = static_cast<int32_t>(reflected);
            caster->Damage(static_cast<int32_t>(reflected), &back);
            ctx->m_pTarget->Trigger(CHAR_EVENT_REFLECTED, ToTriggerData(static_cast<int32_t>(reflected)));
            WriteAmountLine("battle_info_reflect_damage", caster, static_cast<int32_t>(reflected));
        }
    }

    if (ctx->m_nResultFlags & ATTACK_FLAG_HIT_EVENT)
        Trigger(CHAR_EVENT_HIT, ctx);
}

void CCharacter::Heal(int amount, SMagicEffectContext* ctx)
{
    if (ctx && ctx->m_pCaster)
        ctx->m_pCaster->Trigger(CHAR_EVENT_HEAL_HEALER, ctx);
    Trigger(CHAR_EVENT_HEAL_HEALED, ctx);
    // Healing is carried in m_nSecondValue, not in the result value as damage is, so a caller with
    // a context must fill that field. If the handlers bring it to 0 or below, no HP changes, but
    // the callback and pause still follow.
    if (ctx)
        amount = ctx->m_nSecondValue;
    if (amount > 0) {
        m_Attrs[CHAR_ATTR_HP].ModifyCurValue(amount);
        Trigger(CHAR_EVENT_HP_CHANGED, ToTriggerData(static_cast<int>(CHAR_ATTR_HP)));
        Trigger(CHAR_EVENT_HEALED, ToTriggerData(amount));
    }
    if (ctx)
        ctx->CallbackAndPause();
}

void CCharacter::Kill(SMagicEffectContext* ctx)
{
    if (!ctx)
        return;
    // The whole remaining HP becomes the result: at 120 HP the context reports 120 and the same
    // 120 is taken off. No damage event fires beforehand, so handlers get no chance to lower the
    // amount as they do in Damage.
    const int32_t value = GetAttr(CHAR_ATTR_HP);
    ctx->m_nResultValue = value;
    m_Attrs[CHAR_ATTR_HP].ModifyCurValue(WrapNeg(value));
    Trigger(CHAR_EVENT_HP_CHANGED, ToTriggerData(static_cast<int>(CHAR_ATTR_HP)));
    ctx->CallbackAndPause();
    Trigger(CHAR_EVENT_ATTACKED, ctx);
    if (ctx->m_nResultFlags & ATTACK_FLAG_HIT_EVENT)
        Trigger(CHAR_EVENT_HIT, ctx);
}

bool CCharacter::IsMagicDmg() const
{
    return m_pWorkData && m_pWorkData->Magic;
}

std::string CCharacter::GetNameWithCampColor() const
{
    std::string text = "#[";
    text += CDictionary::Inst().GetValueByKey(m_nCamp == 1 ? "battle_enemy_color" : "battle_friend_color");
    // The name is escaped because it sits inside markup, where its own characters could otherwise
    // be read as part of the colour block.
    text += EscapeMarkupText(m_szName);
    text += "#]";
    return text;
}
