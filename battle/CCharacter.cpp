/*
 * Builds a fighter from a creation context, another fighter or a byte record, and keeps its
 * attributes, skills and special states consistent afterwards. Original attributes are the
 * starting point from which InitAttr rebuilds the bases, while ModifyAttr changes single parts and
 * fires the attribute's event. Skills sit in one owning list, and may also be in battle lists that
 * hold no reference. The order of adding skills matters, because the first one put into an empty
 * list becomes the attack skill.
 */
#include "battle/CCharacter.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/IBufReader.h"
#include "CommonFile/TriggerData.h"
#include "battle/CBuff.h"
#include "battle/CEnemyCharacter.h"
#include "battle/CSkill.h"
#include "battle/ECharEvent.h"
#include "data/CFormula.h"
#include "data/SWorkData.h"

#include <cstring>
#include <vector>

CCharacter::CCharacter() = default;

CCharacter::CCharacter(const SCharacterCreateContext& ctx)
{
    CreateFromContext(ctx);
}

CCharacter::~CCharacter()
{
    // Destroyed without their removal effects.
    while (m_pBuffs) {
        // Destroy unlinks the buff at once, even when a hold delays its freeing, so the list
        // shrinks on every pass. A link without an owner is a walk's marker and is only unlinked.
        TListLink<CBuff>* link = m_pBuffs;
        if (CBuff* buff = link->GetOwner())
            buff->Destroy();
        else
            link->RemoveFrom();
    }
    m_nBuffCounter = 0;
    RemoveAllSkills();
    Clear();
}

void CCharacter::SetName(const char* name, size_t size)
{
    std::memset(m_szName, 0, sizeof(m_szName));
    // At most 22 bytes are copied, so the zeroed last byte ends the name, and the source needs no
    // NUL within its size. It must not be this fighter's own buffer, which has just been cleared.
    const size_t n = strnlen(name, size < NAME_SIZE - 1 ? size : NAME_SIZE - 1);
    std::memcpy(m_szName, name, n);
}

void CCharacter::ZeroAttrs()
{
    for (SAttribute& a : m_Attrs)
        a = SAttribute();
}

void CCharacter::CreateFromContext(const SCharacterCreateContext& ctx)
{
    SetName(ctx.m_szName, sizeof(ctx.m_szName));
    m_nType = ctx.m_nType;
    m_nProfession = ctx.m_nProfession;
    m_nLevel = ctx.m_nLevel;
    m_pWorkData = CFormula::Inst().GetWorkDataByID(m_nProfession);
    ZeroAttrs();
    std::memcpy(m_nOrigAttrs, ctx.m_nAttrs, sizeof(m_nOrigAttrs));
    // Needs the level, work data and original attributes set above, since the bases are computed
    // from them.
    InitAttr();
}

void CCharacter::CopyFrom(CCharacter* other)
{
    m_nType = other->m_nType;
    SetName(other->m_szName, sizeof(other->m_szName));
    m_nProfession = other->m_nProfession;
    m_nLevel = other->m_nLevel;
    m_pWorkData = other->m_pWorkData;
    ZeroAttrs();
    for (int a = 0; a < CHAR_ATTR_COUNT; ++a) {
        // The source's current value, with all that its parts add, becomes both the original and
        // the base here. InitAttr is not run, so the work data's share is not computed a second
        // time. Buffs and special states are not copied.
        m_nOrigAttrs[a] = other->m_Attrs[a].GetValue();
        m_Attrs[a].Base = m_nOrigAttrs[a];
    }
    // Added from the tail so the list order, and the attack skill, match the source.
    std::vector<CSkill*> skills;
    for (CSkill* s = other->GetFirstSkill(); s; s = s->NextSkill())
        skills.push_back(s);
    for (auto it = skills.rbegin(); it != skills.rend(); ++it)
        AddSkill((*it)->Clone());
}

CCharacter* CCharacter::Clone()
{
    CCharacter* copy = new CCharacter();
    copy->CopyFrom(this);
    return copy;
}

void CCharacter::Pack(CBufFile& out) const
{
    // UnPack reads the fields in this same order, so the two must change together. Only the bases
    // are written, and the closing 0 stands where the next skill would begin.
    out.Write(m_szName, NAME_SIZE);
    out.Write(m_nProfession);
    out.Write(m_nLevel);
    for (const SAttribute& a : m_Attrs)
        out.Write(a.Base);
    for (const CSkill* s = GetFirstSkill(); s; s = s->NextSkill())
        s->Pack(out);
    out.Write(static_cast<unsigned short>(0));
}

void CCharacter::UnPack(IBufReader& in)
{
    char name[NAME_SIZE] = {};
    in.Read(name, NAME_SIZE);
    name[NAME_SIZE - 1] = '\0';
    SetName(name, NAME_SIZE);
    m_nProfession = in.Read<unsigned short>();
    m_nLevel = in.Read<unsigned short>();
    ZeroAttrs();
    // The bases are taken as sent. InitAttr would overwrite them with the original attributes,
    // which a record does not fill.
    for (SAttribute& a : m_Attrs)
        a.Base = in.Read<int32_t>();
    m_pWorkData = CFormula::Inst().GetWorkDataByID(m_nProfession);

    // The list ends at its terminator or at the end of the bytes, since a record
    // from the wire may be cut. Ids past the cap are read and dropped, so an endless
    // list costs no memory and the bytes after the record still line up.
    std::vector<CSkill*> skills;
    while (in.GetBytesLeft() >= sizeof(unsigned short)) {
        CSkill* s = CSkill::Unpack(in);
        if (!s)
            break;
        // Of 70 skills the first 64 are kept, and the 64th becomes the attack skill.
        if (skills.size() < MAX_RECORD_SKILLS)
            skills.push_back(s);
        else
            delete s; // never referenced
    }
    // Added from the tail, so the list order is the record order and the last
    // entry is the attack skill.
    for (auto it = skills.rbegin(); it != skills.rend(); ++it)
        AddSkill(*it);
}

CCharacter* CCharacter::CreateCharacterFromBuf(unsigned char createType, IBufReader& in)
{
    // Types 1, 2 and 4 are the player's own fighters, built by the player model;
    // any other type has no record format.
    CCharacter* c = nullptr;
    if (createType == 0)
        c = new CCharacter();
    else if (createType == CEnemyCharacter::TYPE_ENEMY)
        c = new CEnemyCharacter();
    else
        return nullptr;
    // UnPack is virtual, so an enemy reads its own format. For a refused type nothing has been
    // read from the buffer.
    c->UnPack(in);
    return c;
}

int32_t CCharacter::GetAttr(ECharAttribute attr) const
{
    return attr >= 0 && attr < CHAR_ATTR_COUNT ? m_Attrs[attr].GetValue() : 0;
}

void CCharacter::ModifyAttr(ECharAttribute attr, int amount, EAttributeModifyType type)
{
    // The percent attributes are other names for HP and MP: the caller's type is dropped and the
    // percent part is used.
    if (attr == CHAR_ATTR_HP_PERCENT) {
        ModifyAttr(CHAR_ATTR_HP, amount, ATTR_MODIFY_PERCENT);
        return;
    }
    if (attr == CHAR_ATTR_MP_PERCENT) {
        ModifyAttr(CHAR_ATTR_MP, amount, ATTR_MODIFY_PERCENT);
        return;
    }
    // One amount changes both ends of the attack range: 10 adds 10 to the minimum and 15 to the
    // maximum, while 7 adds 7 to both. Each end fires its own event.
    if (attr == CHAR_ATTR_ATTACK) {
        ModifyAttr(CHAR_ATTR_ATTACK_MIN, amount, type);
        // Odd by the remainder's sign-free test, so -7 counts as odd.
        const int maxAmount
            = amount % 2 != 0 ? amount : static_cast<int>(static_cast<int64_t>(amount) * 3 / 2);
        ModifyAttr(CHAR_ATTR_ATTACK_MAX, maxAmount, type);
        return;
    }
    if (attr < 0 || attr >= CHAR_ATTR_COUNT || type < 0 || type >= ATTR_MODIFY_TYPE_COUNT)
        return;
    if (m_pWorkData) {
        m_pWorkData->ModifyAttr(this, attr, amount, type);
    } else {
        m_Attrs[attr].AddToPart(type, amount);
    }
    // Fired after the change, so listeners read the new value. A listener may call ModifyAttr
    // again from here.
    Trigger(CHAR_EVENT_ATTR_0 + attr, ToTriggerData(static_cast<int>(attr)));
}

void CCharacter::ModifyOrigAttr(ECharAttribute attr, int amount)
{
    if (attr < 0 || attr >= CHAR_ATTR_COUNT)
        return;
    // The original changes along with the base, otherwise the next InitAttr would undo the change.
    // Adding as unsigned makes an overflow wrap instead of being undefined.
    m_nOrigAttrs[attr]
        = static_cast<int32_t>(static_cast<uint32_t>(m_nOrigAttrs[attr]) + static_cast<uint32_t>(amount));
    ModifyAttr(attr, amount, ATTR_MODIFY_BASE);
}

void CCharacter::SetLevel(unsigned short level)
{
    m_nLevel = level;
    InitAttr();
    // Only the first four attributes are announced, and only once all of them are rebuilt.
    for (int a = 0; a < 4; ++a)
        Trigger(CHAR_EVENT_ATTR_0 + a, ToTriggerData(a));
}

void CCharacter::InitAttr()
{
    // Bases are assigned, not added to, so repeated calls do not pile up. The level pass must come
    // before the one that derives battle attributes from its results.
    for (int a = 0; a < CHAR_ATTR_COUNT; ++a)
        m_Attrs[a].Base = m_nOrigAttrs[a];
    if (m_pWorkData) {
        m_pWorkData->CalcAttrFromWorkLevel(m_nLevel, m_Attrs);
        m_pWorkData->CalcBattleAttrFromBaseAttr(m_Attrs);
    }
}

void CCharacter::AddSpecialState(unsigned char state)
{
    // A count, not a flag: a state added twice and removed once is still on. State 1 is kept at
    // index 0.
    if (state >= 1 && state <= SPECIAL_STATE_COUNT)
        ++m_nSpecialStates[state - 1];
}

void CCharacter::RemoveSpecialState(unsigned char state)
{
    // Never below 0: a counter that wrapped to 255 would turn the state on.
    if (state >= 1 && state <= SPECIAL_STATE_COUNT && m_nSpecialStates[state - 1] > 0)
        --m_nSpecialStates[state - 1];
}

unsigned char CCharacter::GetSpecialState(unsigned char state) const
{
    return state >= 1 && state <= SPECIAL_STATE_COUNT ? m_nSpecialStates[state - 1] : 0;
}

void CCharacter::AddSkill(CSkill* skill)
{
    if (!skill)
        return;
    // Tested before the insertion, after which the list is no longer empty.
    if (!m_pSkills)
        m_pAttackSkill = skill;
    Insert_Skill(skill);
    skill->OnAdded(this);
}

void CCharacter::RemoveSkill(CSkill* skill)
{
    if (!skill)
        return;
    // m_pRotation holds no reference, so it is cleared before the skill can be freed. OnRemoved
    // also has to run before Remove_Skill gives up the list's reference.
    if (m_pRotation == skill)
        m_pRotation = nullptr;
    skill->OnRemoved(this);
    Remove_Skill(skill);
    if (!m_pSkills)
        m_pAttackSkill = nullptr;
}

void CCharacter::RemoveAllSkills()
{
    // The head is fetched anew each time, so no pointer to a removed skill is followed.
    while (CSkill* s = GetFirstSkill())
        RemoveSkill(s);
}

CSkill* CCharacter::GetFirstSkill() const
{
    return m_pSkills ? m_pSkills->GetOwner() : nullptr;
}

CSkill* CCharacter::GetFirstBattleSkill(int list) const
{
    if (list < 0 || list >= ACTION_USE_TYPE_COUNT || !m_pBattleSkills[list])
        return nullptr;
    return m_pBattleSkills[list]->GetOwner();
}

void CCharacter::Insert_Skill(CSkill* skill)
{
    skill->AddRef();
    skill->InsertTo_Skill(m_pSkills);
}

void CCharacter::Remove_Skill(CSkill* skill)
{
    // Unlinked first, because the release may free the skill together with its link.
    skill->RemoveFrom_Skill();
    skill->Release();
}

void CCharacter::Insert_BattleSkill(CSkill* skill, int list)
{
    // Takes no reference, unlike Insert_Skill, so a skill has to leave its battle list before its
    // last reference goes.
    if (list >= 0 && list < ACTION_USE_TYPE_COUNT)
        skill->InsertTo_BattleSkill(m_pBattleSkills[list]);
}

void CCharacter::Remove_BattleSkill(CSkill* skill, int list)
{
    if (list >= 0 && list < ACTION_USE_TYPE_COUNT)
        skill->RemoveFrom_BattleSkill();
}

void CCharacter::OnEnterBattle(CBattle*, unsigned char slot)
{
    // Slot 4 gives camp 1, position 1, and GetCampPostion turns that back into 1 * 3 + 1 = 4.
    m_nCamp = static_cast<unsigned char>(slot / 3);
    m_nPosition = static_cast<unsigned char>(slot % 3);
    for (int list = 0; list < ACTION_USE_TYPE_COUNT; ++list) {
        // The next skill is read after the call, so a skill must stay in its list during its own
        // OnEnterBattle.
        for (CSkill* s = GetFirstBattleSkill(list); s; s = s->NextBattleSkill())
            s->OnEnterBattle(this);
    }
    m_pRotation = nullptr;
}
