/*
 * Builds small battles for tests and lets them see what happened. LoadBattleData sets up the
 * dictionary, formulas, effects and actions once per program; the makers of fighters and battles
 * call it first, so a test using them need not. Fighters go by slot into a CBattle, which
 * CTestBattle holds and has them enter; steps from MakeStep then act in it through Run. Results
 * are read from the shared battle log, from the generator's state turned into a number of draws,
 * and from the events a CEventRecorder has noted.
 */
#pragma once
// A battle to run effects, steps and turns in: the battle data loaded once (with a
// small dictionary whose texts show every value), fighters made from attribute
// lists, a battle over them, an event recorder and a draw counter.
#include "CommonFile/CReference.h"
#include "CommonFile/CTrigger.h"
#include "CommonFile/SRand.h"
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
    // The temporary folder is the only search root until this function returns. Init below must
    // run before that, because the destructor puts the former roots back.
    CAssetRoot root;
    // Each row is id, key and text parted by tabs, under a heading row. A skill's text begins with
    // a short form of its own key, battle_info_skill_1_10_1 with s1_10_1, so a logged line tells
    // which entry it came from.
    root.Write("config/dictionary.txt",
        "id\tkey\ttext\n"
        "1\tbattle_info_attack\t%s hits %s for %d\n"
        "2\tbattle_info_dodged\tdodged\n"
        "3\tbattle_info_crit\tcritical\n"
        "4\tbattle_info_life_leech\t%s leeches %d\n"
        "5\tbattle_info_reflect_damage\t%s takes %d reflected\n"
        "6\tbattle_friend_color\tF:\n"
        "7\tbattle_enemy_color\tE:\n"
        "8\tbuff_name_bleed\tBleeding\n"
        // The profession skills' lines: a tag, then their values.
        "100\tbattle_info_bleed_buff_damage\tbleed_buff_damage %s %s\n"
        "101\tbattle_info_bleed_buff_start\tbleed_buff_start %s\n"
        "102\tbattle_info_freeze_buff_damage\tfreeze_buff_damage %s %s\n"
        "103\tbattle_info_freeze_buff_start\tfreeze_buff_start %s\n"
        "104\tbattle_info_freeze_extra_damage\tfreeze_extra_damage %s>%s %d\n"
        "105\tbattle_info_poison_buff_damage\tpoison_buff_damage %s %s\n"
        "106\tbattle_info_poison_buff_start\tpoison_buff_start %s\n"
        "108\tbattle_info_silence\tsilence %s\n"
        "185\tbattle_info_stun\tstun %s\n"
        "200\tbattle_info_skill_1_10_1\ts1_10_1 %s>%s %d\n"
        "201\tbattle_info_skill_1_10_2\ts1_10_2 %s\n"
        "202\tbattle_info_skill_1_1_1\ts1_1_1 %s>%s %d\n"
        "203\tbattle_info_skill_1_2_1\ts1_2_1 %s %s %s\n"
        "204\tbattle_info_skill_1_3_1\ts1_3_1 %s>%s %d\n"
        "205\tbattle_info_skill_1_4_1\ts1_4_1 %s %s\n"
        "206\tbattle_info_skill_1_5_1\ts1_5_1 %s>%s %d\n"
        "207\tbattle_info_skill_1_6_1\ts1_6_1 %s>%s %d\n"
        "208\tbattle_info_skill_1_6_2\ts1_6_2 %s\n"
        "209\tbattle_info_skill_1_7_1\ts1_7_1 %s %s\n"
        "210\tbattle_info_skill_1_8_1\ts1_8_1 %s %s\n"
        "211\tbattle_info_skill_1_8_2\ts1_8_2 %s\n"
        "212\tbattle_info_skill_1_9_1\ts1_9_1 %s>%s %d\n"
        "213\tbattle_info_skill_2_10_1\ts2_10_1 %s %s %s\n"
        "214\tbattle_info_skill_2_10_2\ts2_10_2 %s %s %s\n"
        "215\tbattle_info_skill_2_1_1\ts2_1_1 %s>%s %d\n"
        "216\tbattle_info_skill_2_2_1\ts2_2_1 %s %s\n"
        "217\tbattle_info_skill_2_3_1\ts2_3_1 %s>%s %d\n"
        "218\tbattle_info_skill_2_4_1\ts2_4_1 %s\n"
        "219\tbattle_info_skill_2_4_2\ts2_4_2 %s>%s %d\n"
        "220\tbattle_info_skill_2_5_1\ts2_5_1 %s>%s %d\n"
        "221\tbattle_info_skill_2_5_2\ts2_5_2 %s %s\n"
        "222\tbattle_info_skill_2_5_3\ts2_5_3 %s %s\n"
        "223\tbattle_info_skill_2_6_1\ts2_6_1 %s %s\n"
        "224\tbattle_info_skill_2_7_1\ts2_7_1 %s %s %s\n"
        "225\tbattle_info_skill_2_8_1\ts2_8_1 %s %s\n"
        "226\tbattle_info_skill_2_8_2\ts2_8_2 %s>%s %d\n"
        "227\tbattle_info_skill_2_9_1\ts2_9_1 %s %s %s\n"
        "228\tbattle_info_skill_3_10_1\ts3_10_1 %s>%s %d\n"
        "229\tbattle_info_skill_3_1_1\ts3_1_1 %s>%s %d\n"
        "230\tbattle_info_skill_3_1_2\ts3_1_2 %s\n"
        "231\tbattle_info_skill_3_2_1\ts3_2_1 %s>%s %d\n"
        "232\tbattle_info_skill_3_3_1\ts3_3_1 %s>%s %d\n"
        "233\tbattle_info_skill_3_4_1\ts3_4_1 %s %s\n"
        "234\tbattle_info_skill_3_5_1\ts3_5_1 %s %s\n"
        "235\tbattle_info_skill_3_5_2\ts3_5_2 %s\n"
        "236\tbattle_info_skill_3_6_1\ts3_6_1 %s %s\n"
        "237\tbattle_info_skill_3_7_1\ts3_7_1 %s %s\n"
        "238\tbattle_info_skill_3_7_2\ts3_7_2 %s %s\n"
        "239\tbattle_info_skill_3_8_1\ts3_8_1 %s %s\n"
        "240\tbattle_info_skill_3_9_1\ts3_9_1 %s>%s %d\n"
        "241\tbattle_info_skill_3_9_2\ts3_9_2 %s\n"
        "242\tbattle_info_skill_4_10_1\ts4_10_1 %s>%s %d\n"
        "243\tbattle_info_skill_4_10_2\ts4_10_2 %s\n"
        "244\tbattle_info_skill_4_1_1\ts4_1_1 %s>%s %d\n"
        "245\tbattle_info_skill_4_2_1\ts4_2_1 %s %s\n"
        "246\tbattle_info_skill_4_3_1\ts4_3_1 %s>%s %d\n"
        "247\tbattle_info_skill_4_4_1\ts4_4_1 %s>%s %d\n"
        "248\tbattle_info_skill_4_5_1\ts4_5_1 %s %s\n"
        "249\tbattle_info_skill_4_5_2\ts4_5_2 %s %s %s\n"
        "250\tbattle_info_skill_4_6_1\ts4_6_1 %s %s\n"
        "251\tbattle_info_skill_4_6_2\ts4_6_2 %s %s\n"
        "252\tbattle_info_skill_4_7_1\ts4_7_1 %s %s\n"
        "253\tbattle_info_skill_4_8_1\ts4_8_1 %s>%s %d\n"
        "254\tbattle_info_skill_4_9_1\ts4_9_1 %s %s\n"
        "255\tbattle_info_skill_4_9_2\ts4_9_2 %s %s\n"
        "256\tbattle_info_skill_5_10_1\ts5_10_1 %s %s %s\n"
        "257\tbattle_info_skill_5_1_1\ts5_1_1 %s>%s %d\n"
        "258\tbattle_info_skill_5_2_1\ts5_2_1 %s %s %s\n"
        "259\tbattle_info_skill_5_3_1\ts5_3_1 %s>%s %d\n"
        "260\tbattle_info_skill_5_4_1\ts5_4_1 %s>%s %d\n"
        "261\tbattle_info_skill_5_5_1\ts5_5_1 %s %s\n"
        "262\tbattle_info_skill_5_5_2\ts5_5_2 %s %s\n"
        "263\tbattle_info_skill_5_6_1\ts5_6_1 %s %s %s\n"
        "264\tbattle_info_skill_5_7_1\ts5_7_1 %s %s\n"
        "265\tbattle_info_skill_5_8_1\ts5_8_1 %s %s %s\n"
        "266\tbattle_info_skill_5_9_1\ts5_9_1 %s %s %s\n"
        "267\tbattle_info_skill_5_9_2\ts5_9_2 %s %s %s\n"
        "268\tbattle_info_skill_6_10_1\ts6_10_1 %s\n"
        "269\tbattle_info_skill_6_1_1\ts6_1_1 %s>%s %d\n"
        "270\tbattle_info_skill_6_2_1\ts6_2_1 %s>%s %d\n"
        "271\tbattle_info_skill_6_3_1\ts6_3_1 %s\n"
        "272\tbattle_info_skill_6_3_2\ts6_3_2 %s %s\n"
        "273\tbattle_info_skill_6_4_1\ts6_4_1 %s %s\n"
        "274\tbattle_info_skill_6_5_1\ts6_5_1 %s %s\n"
        "275\tbattle_info_skill_6_6_1\ts6_6_1 %s>%s %d\n"
        "276\tbattle_info_skill_6_7_1\ts6_7_1 %s>%s %d\n"
        "277\tbattle_info_skill_6_8_1\ts6_8_1 %s>%s %d\n"
        "278\tbattle_info_skill_6_9_1\ts6_9_1 %s %s %s\n"
        "300\tbuff_name_2_7\tBerserk\n"
        "301\tbuff_name_1_4\tGuard\n");
    CDictionary::Inst().Init();
}

inline void LoadBattleData()
{
    // A static local is set up once, on the first call, and later calls skip the whole body. A
    // test that has replaced the dictionary must therefore call LoadBattleDictionary itself;
    // calling this again does not restore it.
    static const bool s_Loaded = [] {
        LoadBattleDictionary();
        // A new, empty folder: the root inside LoadBattleDictionary is already gone and nothing is
        // written here, so Init runs without rule files.
        CAssetRoot root;
        // The combat constants; no rule files needed. A program that has already
        // loaded the full rule tables keeps them (they hold the constants too).
        if (!CFormula::Inst().GetLevelDataByLevel(1))
            CFormula::Inst().Init();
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
    // A name that is too long is cut. strncpy then writes no NUL, so the last byte is left as the
    // context's constructor set it.
    std::strncpy(ctx.m_szName, name, sizeof(ctx.m_szName) - 1);
    ctx.m_nType = 3;
    ctx.m_nLevel = level;
    // Attributes not in the list keep the context's own values; one listed twice ends with the
    // later value.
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
    // Fills from index 0 without a bound, so the list must not be longer than m_nParam; parameters
    // not given keep the step's defaults.
    for (int32_t p : params)
        step.m_nParam[i++] = p;
    step.m_nTiming = timing;
    step.m_nFlags = flags;
    return step;
}

// Timing word: duration, special state, trigger event, trigger count.
constexpr uint32_t Timing(uint32_t turns, uint32_t state = 0, uint32_t event = 0, uint32_t count = 0)
{
    // Each value has eight bits: Timing(3, 1, 2, 1) is 0x01020103. A value above 255 would run
    // into the next field, and the count, being on top, would lose its high bits.
    return turns | state << 8 | event << 16 | count << 24;
}

// A battle over fighters[slot] (null for an empty slot), not yet begun.
inline CBattle* NewBattle(
    std::initializer_list<CCharacter*> fighters, uint32_t seed, unsigned char keepTrigger = 0)
{
    LoadBattleData();
    SBattleCreateContext ctx;
    ctx.m_nSeed = seed;
    unsigned char slot = 0;
    // The place in the list is the slot: { a, nullptr, b } puts a in 0 and b in 2. The list must
    // not be longer than the context's array, as nothing checks it here.
    for (CCharacter* c : fighters)
        ctx.m_pCharacters[slot++] = c;
    return new CBattle(ctx, keepTrigger);
}

// Holds a battle together with the generator state from which its draws are counted.
class CTestBattle
{
public:
    // fighters[slot], null for an empty slot; every fighter enters the battle.
    CTestBattle(std::initializer_list<CCharacter*> fighters, uint32_t seed)
    {
        m_pBattle = NewBattle(fighters, seed);
        // Noted before the fighters enter, so a draw made while they do is counted as well.
        m_nSeedForCount = seed;
        // Entering comes after the battle has all its fighters, since each one is given the battle
        // and its own slot. Empty slots are skipped, and what entering logs is dropped below,
        // ahead of the test's own steps.
        for (unsigned char slot = 0; slot < CBattle::SLOT_COUNT; ++slot) {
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
    // Replays a generator of its own from the starting state until it reaches the given one,
    // leaving the battle's untouched. No draws give 0, by a match at n = 0; three give 3. A state
    // not met within 99,999 draws gives -1, and should one come up twice, the lower count is
    // returned.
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
        // Both must change together: with the old start kept, CountDraws would look for the new
        // state from the wrong place.
        m_pBattle->GetRand().m_State = seed;
        m_nSeedForCount = seed;
    }

    // One use of a step by caster against target, on a fresh action context.
    void Run(const SSubAction& step, CCharacter* caster, CCharacter* target) const
    {
        // A new context each time, so nothing that one step leaves in it reaches the next; steps
        // that must share a context cannot be run this way.
        SActionContext ctx;
        ctx.m_pBattle = m_pBattle;
        ctx.m_pCaster = caster;
        ctx.m_pTarget = target;
        step.Do(ctx);
    }

    // The log belongs to the one CGame, not to this battle, so two battles alive at once share it.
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
        // The probe lives on the heap, so its address, which the fighter is given next, stays good
        // while m_Probes grows. It also points back to this recorder, which must therefore stay in
        // place and outlive the last firing.
        m_Probes.push_back(std::make_unique<CProbe>(this, tag + ":" + std::to_string(event)));
        c->Register(event, m_Probes.back().get());
    }
    std::vector<std::string> m_Log;
    // Entry i belongs to entry i of m_Log. The pointers are kept as they came and may no longer be
    // good once the firing is over.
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
