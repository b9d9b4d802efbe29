#pragma once
// One fighter of a battle: its 31 attributes, skills, buffs, special states, its
// place in the battle and the bus of its 48 character events.
#include "CommonFile/CEventTrigger.h"
#include "CommonFile/CReference.h"
#include "CommonFile/CReferenceObject.h"
#include "battle/EActionUseType.h"
#include "battle/EFighterState.h"
#include "battle/SCharacterCreateContext.h"
#include "battle/TListLink.h"
#include "data/EAttributeModifyType.h"
#include "data/ECharAttribute.h"
#include "data/SAttribute.h"

#include <cstdint>
#include <string>

class CBattle;
class CBuff;
class CBufFile;
class CSkill;
class IBufReader;
struct SMagicEffectContext;
struct SWorkData;

class CCharacter : public CReferenceObject, public CEventTrigger<48>
{
public:
    static constexpr int NAME_SIZE = 23; // 22 characters and a NUL
    // Buffs a fighter accepts over its whole life, as the server counts them.
    static constexpr unsigned char MAX_BUFFS = 32;
    // A record from the wire never makes a fighter with more skills than this.
    static constexpr unsigned int MAX_RECORD_SKILLS = 64;

    CCharacter();
    explicit CCharacter(const SCharacterCreateContext& ctx);
    ~CCharacter() override;

    virtual CCharacter* Clone();
    virtual unsigned char GetType() const { return m_nType; }
    virtual const char* GetIconName() const { return nullptr; }
    virtual void Pack(CBufFile& out) const;
    virtual void UnPack(IBufReader& in);
    virtual void OnEnterBattle(CBattle* battle, unsigned char slot);
    virtual void OnWin(CBattle*) { }
    virtual void OnLose(CBattle*) { }

    void CreateFromContext(const SCharacterCreateContext& ctx);
    void CopyFrom(CCharacter* other);
    // The fighter of one battle-start entry, not yet referenced by anybody; null
    // when the create type has no fighter here.
    static CCharacter* CreateCharacterFromBuf(unsigned char createType, IBufReader& in);

    // Attributes.
    int32_t GetAttr(ECharAttribute attr) const;
    int32_t GetMaxHp() const { return m_Attrs[CHAR_ATTR_HP].GetMaxValue(); }
    int32_t GetMaxMp() const { return m_Attrs[CHAR_ATTR_MP].GetMaxValue(); }
    bool IsAlive() const { return GetAttr(CHAR_ATTR_HP) > 0; }
    SAttribute* GetAllAttrs() { return m_Attrs; }
    const int32_t* GetOrigAttrs() const { return m_nOrigAttrs; }
    void ModifyAttr(ECharAttribute attr, int amount, EAttributeModifyType type);
    void ModifyOrigAttr(ECharAttribute attr, int amount);
    void SetLevel(unsigned short level);
    void InitAttr();

    const char* GetName() const { return m_szName; }
    unsigned short GetLevel() const { return m_nLevel; }
    unsigned short GetProfession() const { return m_nProfession; }
    const SWorkData* GetWorkData() const { return m_pWorkData; }
    unsigned char GetCamp() const { return m_nCamp; }
    unsigned char GetCampPostion() const { return static_cast<unsigned char>(m_nCamp * 3 + m_nPosition); }

    // Special states 1 to 7; other numbers are ignored and read as 0.
    void AddSpecialState(unsigned char state);
    void RemoveSpecialState(unsigned char state);
    unsigned char GetSpecialState(unsigned char state) const;

    // Skills: the list holds a reference; the first skill added to an empty list is
    // the attack skill, and insertion at the head leaves it last.
    void AddSkill(CSkill* skill);
    void RemoveSkill(CSkill* skill);
    void RemoveAllSkills();
    CSkill* GetAttackSkill() const { return m_pAttackSkill; }
    CSkill* GetFirstSkill() const;
    CSkill* GetFirstBattleSkill(int list) const;
    void Insert_Skill(CSkill* skill);
    void Remove_Skill(CSkill* skill);
    void Insert_BattleSkill(CSkill* skill, int list);
    void Remove_BattleSkill(CSkill* skill, int list);

    // Buffs.
    // False when the buff was refused (the lifetime limit) and destroyed.
    bool AddBuff(CBuff* buff);
    void RemoveBuff(CBuff* buff);
    void RemoveBuffByID(unsigned short buffId);
    unsigned short RemoveOneBuff(bool friendly);
    bool HasBuff(unsigned short buffId, unsigned short level) const;
    CBuff* GetFirstBuff() const;
    unsigned char GetBuffCounter() const { return m_nBuffCounter; }
    void Insert_Buff(CBuff* buff);

    // Turn, damage and healing.
    void OnTurn(CBattle* battle);
    void OnDead(CBattle* battle);
    void Damage(int amount, SMagicEffectContext* ctx);
    void Heal(int amount, SMagicEffectContext* ctx);
    void Kill(SMagicEffectContext* ctx);
    bool IsMagicDmg() const;
    // The name in its camp's colour markup; '#' in the name is escaped, since
    // players choose their names.
    std::string GetNameWithCampColor() const;

protected:
    unsigned char m_nType = 0;
    char m_szName[NAME_SIZE] = {};
    unsigned short m_nProfession = 0;
    unsigned short m_nLevel = 0;
    const SWorkData* m_pWorkData = nullptr;
    int32_t m_nOrigAttrs[CHAR_ATTR_COUNT] = {};
    SAttribute m_Attrs[CHAR_ATTR_COUNT];

private:
    void SetName(const char* name, size_t size);
    void ZeroAttrs();
    // Runs fn on every buff present at the start, in list order, while buffs come
    // and go (a blank marker walks the list).
    template <class F> void WalkBuffs(F fn);

    unsigned char m_nCamp = 0;
    unsigned char m_nPosition = 0;
    unsigned char m_nSpecialStates[SPECIAL_STATE_COUNT] = {};
    unsigned char m_nBuffCounter = 0;
    // Held, so removing it while other skills remain cannot leave it dangling.
    CReference<CSkill> m_pAttackSkill;
    CSkill* m_pRotation = nullptr;
    TListLink<CSkill>* m_pSkills = nullptr;
    TListLink<CSkill>* m_pBattleSkills[2] = {};
    TListLink<CBuff>* m_pBuffs = nullptr;
};

// The marker lives on this frame and is linked into the fighter's list while the
// walk runs; it always unlinks itself (at the tail, or in its destructor when fn
// throws), which GCC's optimiser cannot see, hence the silenced warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
template <class F> void CCharacter::WalkBuffs(F fn)
{
    TListLink<CBuff> marker;
    marker.InsertTo(m_pBuffs);
    while (TListLink<CBuff>* link = marker.Step()) {
        if (CBuff* buff = link->GetOwner())
            fn(buff);
    }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
