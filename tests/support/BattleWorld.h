#pragma once
// A battle to run effects, steps and turns in: the battle data loaded once (with a
// small dictionary whose texts show every value), fighters made from attribute
// lists, a battle over them, an event recorder and a draw counter.
#include "CommonFile/Reference.h"
#include "CommonFile/SRand.h"
#include "CommonFile/Trigger.h"
#include "CommonFile/TriggerData.h"
#include "app/CGame.h"
#include "battle/CAction.h"
#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "battle/CMagicEffect.h"
#include "battle/CSkill.h"
#include "battle/SActionContext.h"
#include "battle/SSubAction.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "protocol/SBattleCreateContext.h"
#include "support/AssetRoot.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The battle tests' dictionary; also puts it back after a test that loaded another.
inline void LoadBattleDictionary()
{
    CAssetRoot root;
    root.Write("config/dictionary.txt",
        "id\tkey\ttext\n"
        "1\tbattle_info_attack\t%s hits %s for %d\n"
        "2\tbattle_info_dodged\tdodged\n"
        "3\tbattle_info_crit\tcritical\n"
        "4\tbattle_info_life_leech\t%s leeches %d\n"
        "5\tbattle_info_reflect_damage\t%s takes %d reflected\n"
        "6\tbattle_friend_color\tF:\n"
        "7\tbattle_enemy_color\tE:\n"
        "8\tbuff_name_bleed\tBleeding\n");
    CDictionary::Inst().Init();
}

inline void LoadBattleData()
{
    static const bool s_Loaded = [] {
        LoadBattleDictionary();
        CAssetRoot root;
        CFormula::Inst().Init(); // the combat constants; no rule files needed
        CMagicEffect::Init();
        CAction::InitAllActions();
        CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
        return true;
    }();
    (void)s_Loaded;
}

using TAttrList = std::initializer_list<std::pair<ECharAttribute, int>>;

// A fighter without profession data, so its attributes are exactly the list.
inline CCharacter* MakeFighter(const char* name, TAttrList attrs, unsigned short level = 1)
{
    LoadBattleData(); // skills made next need the actions
    SCharacterCreateContext ctx;
    std::strncpy(ctx.m_szName, name, sizeof(ctx.m_szName) - 1);
    ctx.m_nType = 3;
    ctx.m_nLevel = level;
    for (const auto& a : attrs)
        ctx.m_nAttrs[a.first] = a.second;
    return new CCharacter(ctx);
}

// A fighter with the enemies' basic attack as its only skill.
inline CCharacter* MakeAttacker(const char* name, TAttrList attrs, unsigned short level = 1)
{
    CCharacter* c = MakeFighter(name, attrs, level);
    c->AddSkill(new CSkill(1));
    return c;
}

// A step without effect files or pauses.
inline SSubAction MakeStep(unsigned short buffId, unsigned short effect, unsigned char kind,
    unsigned char selection, std::initializer_list<int32_t> params, uint32_t timing = 0, uint32_t flags = 0)
{
    SSubAction step;
    step.m_nBuffID = buffId;
    step.m_nEffectID = effect;
    step.m_nKind = kind;
    step.m_nTargetSelection = selection;
    int i = 0;
    for (int32_t p : params)
        step.m_nParam[i++] = p;
    step.m_nTiming = timing;
    step.m_nFlags = flags;
    return step;
}

// Timing word: duration, special state, trigger event, trigger count.
constexpr uint32_t Timing(uint32_t turns, uint32_t state = 0, uint32_t event = 0, uint32_t count = 0)
{
    return turns | state << 8 | event << 16 | count << 24;
}

class CTestBattle
{
public:
    // fighters[slot], null for an empty slot; every fighter enters the battle.
    CTestBattle(std::initializer_list<CCharacter*> fighters, uint32_t seed)
    {
        LoadBattleData();
        SBattleCreateContext ctx;
        ctx.m_nSeed = seed;
        unsigned char slot = 0;
        for (CCharacter* c : fighters)
            ctx.m_pCharacters[slot++] = c;
        m_pBattle = new CBattle(ctx, 0);
        m_nSeedForCount = seed;
        for (slot = 0; slot < CBattle::SLOT_COUNT; ++slot) {
            if (CCharacter* c = m_pBattle->GetCharacter(slot))
                c->OnEnterBattle(m_pBattle, slot);
        }
        CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    }

    CBattle* operator->() const { return m_pBattle; }
    CBattle* Get() const { return m_pBattle; }
    CCharacter* operator[](unsigned char slot) const { return m_pBattle->GetCharacter(slot); }

    // Draws made since the battle started.
    int Draws() const { return CountDraws(m_pBattle->GetRand().m_State); }
    int CountDraws(uint32_t state) const
    {
        SRand r;
        r.m_State = m_nSeedForCount;
        for (int n = 0; n < 100000; ++n) {
            if (r.m_State == state)
                return n;
            r.Rand();
        }
        return -1;
    }
    // Later draws come from this state and count from here.
    void SetSeed(uint32_t seed)
    {
        m_pBattle->GetRand().m_State = seed;
        m_nSeedForCount = seed;
    }

    // One use of a step by caster against target, on a fresh action context.
    void Run(const SSubAction& step, CCharacter* caster, CCharacter* target) const
    {
        SActionContext ctx;
        ctx.m_pBattle = m_pBattle;
        ctx.m_pCaster = caster;
        ctx.m_pTarget = target;
        step.Do(ctx);
    }

    static std::string TakeLog() { return CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG); }

private:
    CReference<CBattle> m_pBattle;
    uint32_t m_nSeedForCount = 0;
};

// Records "tag:event" for every firing of the watched events, in order.
class CEventRecorder
{
public:
    void Watch(CCharacter* c, int event, const std::string& tag)
    {
        m_Probes.push_back(std::make_unique<CProbe>(this, tag + ":" + std::to_string(event)));
        c->Register(event, m_Probes.back().get());
    }
    std::vector<std::string> m_Log;
    std::vector<void*> m_Data;

private:
    class CProbe : public CTrigger
    {
    public:
        CProbe(CEventRecorder* owner, std::string name)
            : m_pOwner(owner)
            , m_Name(std::move(name))
        {
        }
        void Run(void* data) override
        {
            m_pOwner->m_Log.push_back(m_Name);
            m_pOwner->m_Data.push_back(data);
        }

    private:
        CEventRecorder* m_pOwner;
        std::string m_Name;
    };
    std::vector<std::unique_ptr<CProbe>> m_Probes;
};
