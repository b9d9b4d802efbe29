// A fixed set of battles replayed to their end, paced on the wheel and forced at
// once, must give one digest of every draw, every fighter's HP and MP as they change
// and at every turn, and the log text. The expected digest is a literal, so builds
// at any optimisation level and under the sanitizers must agree on it.
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "battle/CEnemyCharacter.h"
#include "battle/ECharEvent.h"
#include "battle/SEnemyData.h"
#include "support/BattleWorld.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

class CDigest
{
public:
    void Add(const void* data, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            m_nHash ^= p[i];
            m_nHash *= 1099511628211ull;
        }
    }
    template <class T> void Add(T v) { Add(&v, sizeof(v)); }
    uint64_t Get() const { return m_nHash; }

private:
    uint64_t m_nHash = 14695981039346656037ull;
};

// Samples the battle whenever a fighter uses a skill or its HP or MP changes: the
// draws made since the last sample, the generator, and every HP and MP.
class CReplayRecorder
{
public:
    CReplayRecorder(CBattle* battle, CDigest& digest)
        : m_pBattle(battle)
        , m_Digest(digest)
        , m_nShadow { battle->GetRand().m_State }
    {
        for (unsigned char slot = 0; slot < CBattle::SLOT_COUNT; ++slot) {
            CCharacter* c = battle->GetCharacter(slot);
            if (!c)
                continue;
            for (int e : { CHAR_EVENT_USED_SKILL, CHAR_EVENT_HP_CHANGED, CHAR_EVENT_MP_CHANGED }) {
                m_Probes.push_back(std::make_unique<CProbe>(this, slot * 64 + e));
                c->Register(e, m_Probes.back().get());
            }
        }
    }

    void Sample(int what)
    {
        // Every draw is one step of the generator: counting the steps to its
        // state gives the draws, and their values follow from the seed.
        uint32_t draws = 0;
        const uint32_t state = m_pBattle->GetRand().m_State;
        while (m_nShadow.m_State != state && draws < 1000000) {
            m_nShadow.Rand();
            ++draws;
        }
        m_Digest.Add(what);
        m_Digest.Add(draws);
        m_Digest.Add(state);
        m_Digest.Add(m_pBattle->GetRound());
        for (unsigned char slot = 0; slot < CBattle::SLOT_COUNT; ++slot) {
            if (CCharacter* c = m_pBattle->GetCharacter(slot)) {
                m_Digest.Add(c->GetAttr(CHAR_ATTR_HP));
                m_Digest.Add(c->GetAttr(CHAR_ATTR_MP));
            }
        }
        ++m_nSamples;
    }
    int m_nSamples = 0;

private:
    class CProbe : public CTrigger
    {
    public:
        CProbe(CReplayRecorder* owner, int what)
            : m_pOwner(owner)
            , m_nWhat(what)
        {
        }
        void Run(void*) override { m_pOwner->Sample(m_nWhat); }

    private:
        CReplayRecorder* m_pOwner;
        int m_nWhat;
    };

    CBattle* m_pBattle;
    CDigest& m_Digest;
    SRand m_nShadow;
    std::vector<std::unique_ptr<CProbe>> m_Probes;
};

// A fighter as a battle start sends it: a create-type-0 record.
CCharacter* FromRecord(const char* name, unsigned short level,
    std::initializer_list<std::pair<ECharAttribute, int>> attrs, std::initializer_list<unsigned short> skills)
{
    LoadBattleData();
    CBufFile out;
    char field[CCharacter::NAME_SIZE] = {};
    std::strncpy(field, name, sizeof(field) - 1);
    out.Write(field, sizeof(field));
    out.Write<unsigned short>(0);
    out.Write(level);
    int32_t values[CHAR_ATTR_COUNT] = {};
    for (const auto& a : attrs)
        values[a.first] = a.second;
    for (int32_t v : values)
        out.Write(v);
    for (unsigned short s : skills)
        out.Write(s);
    out.Write<unsigned short>(0);
    CBufReader in(out.GetBuffer(), out.GetBufLen());
    return CCharacter::CreateCharacterFromBuf(0, in);
}

SEnemyData* EnemyRow(unsigned short id, const char* name, unsigned short level, int atk, int def, int hp,
    int acc, int dodge, int crit, int critRes)
{
    auto* d = new SEnemyData();
    d->ID = id;
    d->Name = name;
    d->Level = level;
    d->Attrs[CHAR_ATTR_ATTACK_MIN] = d->Attrs[CHAR_ATTR_ATTACK_MAX] = atk;
    d->Attrs[CHAR_ATTR_DEFENCE] = def;
    d->Attrs[CHAR_ATTR_HP] = hp;
    d->Attrs[CHAR_ATTR_ACCURACY] = acc;
    d->Attrs[CHAR_ATTR_DODGE] = dodge;
    d->Attrs[CHAR_ATTR_CRITICAL] = crit;
    d->Attrs[CHAR_ATTR_CRITICAL_RESISTANCE] = critRes;
    CEnemyCharacter::AddEnemyData(d);
    return d;
}

struct SBattleCase
{
    uint32_t seed;
    std::vector<CCharacter*> (*make)();
};

std::vector<CCharacter*> Knights()
{
    return {
        FromRecord("Knight#1", 12,
            { { CHAR_ATTR_HP, 900 }, { CHAR_ATTR_MP, 100 }, { CHAR_ATTR_ATTACK_MIN, 40 },
                { CHAR_ATTR_ATTACK_MAX, 70 }, { CHAR_ATTR_DEFENCE, 12 }, { CHAR_ATTR_CRITICAL, 120 },
                { CHAR_ATTR_ACCURACY, 140 }, { CHAR_ATTR_DODGE, 60 }, { CHAR_ATTR_BLOCK, 1200 },
                { CHAR_ATTR_COUNTERATTACK, 1500 }, { CHAR_ATTR_LIFE_LEECH, 2900 },
                { CHAR_ATTR_HP_REGEN, 7 } },
            { 2 }),
        FromRecord("Huntress", 11,
            { { CHAR_ATTR_HP, 700 }, { CHAR_ATTR_MP, 300 }, { CHAR_ATTR_ATTACK_MIN, 30 },
                { CHAR_ATTR_ATTACK_MAX, 90 }, { CHAR_ATTR_CRITICAL, 300 },
                { CHAR_ATTR_CRITICAL_DAMAGE, 4000 }, { CHAR_ATTR_ACCURACY, 200 },
                { CHAR_ATTR_DOUBLE_CAST, 2500 }, { CHAR_ATTR_MP_REGEN, 5 },
                { CHAR_ATTR_HP_REGEN_PERCENT, 150 } },
            { 4 }),
        nullptr,
        new CEnemyCharacter(9901),
        new CEnemyCharacter(9902),
        new CEnemyCharacter(9901),
    };
}

std::vector<CCharacter*> Mirror()
{
    auto side = [](const char* name) {
        return FromRecord(name, 20,
            { { CHAR_ATTR_HP, 1500 }, { CHAR_ATTR_ATTACK_MIN, 60 }, { CHAR_ATTR_ATTACK_MAX, 80 },
                { CHAR_ATTR_DEFENCE, 30 }, { CHAR_ATTR_CRITICAL, 90 }, { CHAR_ATTR_ACCURACY, 150 },
                { CHAR_ATTR_DODGE, 80 }, { CHAR_ATTR_CRITICAL_RESISTANCE, 40 },
                { CHAR_ATTR_REFLECTION, 1300 }, { CHAR_ATTR_COUNTERATTACK, 2500 },
                { CHAR_ATTR_PENETRATION, 3000 }, { CHAR_ATTR_DOUBLE_CAST, 1000 } },
            { 3 });
    };
    return { side("Blade"), nullptr, nullptr, side("Edge") };
}

std::vector<CCharacter*> Swarm()
{
    return {
        FromRecord("Priestess", 15,
            { { CHAR_ATTR_HP, 2000 }, { CHAR_ATTR_ATTACK_MIN, 25 }, { CHAR_ATTR_ATTACK_MAX, 45 },
                { CHAR_ATTR_MAGIC_DEFENCE, 20 }, { CHAR_ATTR_ACCURACY, 120 }, { CHAR_ATTR_DODGE, 100 },
                { CHAR_ATTR_HP_REGEN, 30 }, { CHAR_ATTR_BLOCK, 3000 } },
            { 6, 99, 7 }), // an action id without an action in the middle
        nullptr,
        FromRecord("NoSkill", 5, { { CHAR_ATTR_HP, 300 }, { CHAR_ATTR_COUNTERATTACK, 10000 } }, {}),
        new CEnemyCharacter(9903),
        new CEnemyCharacter(9903),
        new CEnemyCharacter(9903),
    };
}

const SBattleCase BATTLES[] = {
    { 20260101, Knights },
    { 7, Knights },
    { 123456789, Mirror },
    { 4000000000u, Swarm },
};

void AddEnemyRows()
{
    static const bool s_Added = [] {
        EnemyRow(9901, "Wolf", 10, 45, 5, 400, 110, 50, 60, 20);
        EnemyRow(9902, "Alpha", 14, 70, 15, 900, 150, 70, 150, 40);
        EnemyRow(9903, "Rat", 8, 30, 2, 350, 90, 140, 40, 10);
        return true;
    }();
    (void)s_Added;
}

enum EMode
{
    PACED,
    FORCED_AT_ONCE,
    FORCED_MIDWAY
};

// The digest of all battles of a set, each run in the given way; the battle log
// of them all is added to log when given.
template <size_t N>
uint64_t ReplayDigest(const SBattleCase (&battles)[N], EMode mode, std::string* allLogs = nullptr)
{
    LoadBattleData();
    AddEnemyRows();
    CDigest digest;
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    for (const SBattleCase& spec : battles) {
        SBattleCreateContext ctx;
        ctx.m_nSeed = spec.seed;
        std::vector<CCharacter*> fighters = spec.make();
        for (size_t i = 0; i < fighters.size(); ++i)
            ctx.m_pCharacters[i] = fighters[i];
        CReference<CBattle> battle(new CBattle(ctx, 0));
        CReplayRecorder recorder(battle, digest);
        battle->BeginBattle();
        if (mode == PACED) {
            while (battle->IsRunning())
                CGame::Inst()->UpdateTime();
        } else {
            if (mode == FORCED_MIDWAY) {
                for (int t = 0; t < 5000 && battle->IsRunning(); ++t)
                    CGame::Inst()->UpdateTime();
            }
            battle->ForceEndBattle();
        }
        EXPECT_GT(recorder.m_nSamples, 20);
        recorder.Sample(-1);
        digest.Add(battle->GetWinCamp());
        digest.Add(battle->GetBattleTime());
        const std::string log = CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
        EXPECT_GT(log.size(), 1000u);
        digest.Add(log.data(), log.size());
        if (allLogs)
            *allLogs += log;
    }
    return digest.Get();
}

TEST(BattleReplayDigestTest, PacedAndForcedReplaysGiveTheKnownDigest)
{
    const uint64_t paced = ReplayDigest(BATTLES, PACED);
    EXPECT_EQ(ReplayDigest(BATTLES, FORCED_AT_ONCE), paced);
    EXPECT_EQ(ReplayDigest(BATTLES, FORCED_MIDWAY), paced);
    char text[32];
    std::snprintf(text, sizeof(text), "0x%016" PRIx64, paced);
    EXPECT_STREQ(text, "0x2f8edcc33e4f0fce");
}

// Fighters of the six professions with all ten of their skills and the
// profession's basic attack last, as a record lists them.
CCharacter* ProfessionFighter(const char* name, int profession, int hp, int attack, int defence)
{
    const unsigned short first = static_cast<unsigned short>(8 + (profession - 1) * 10);
    const auto f = [&](std::initializer_list<unsigned short> skills) {
        return FromRecord(name, 15,
            { { CHAR_ATTR_HP, hp }, { CHAR_ATTR_MP, 2400 }, { CHAR_ATTR_ATTACK_MIN, attack },
                { CHAR_ATTR_ATTACK_MAX, attack + 40 }, { CHAR_ATTR_DEFENCE, defence },
                { CHAR_ATTR_CRITICAL, 150 }, { CHAR_ATTR_ACCURACY, 160 }, { CHAR_ATTR_DODGE, 70 },
                { CHAR_ATTR_BLOCK, 800 }, { CHAR_ATTR_COUNTERATTACK, 1200 },
                { CHAR_ATTR_DEBUFF_RESISTANCE, 2000 }, { CHAR_ATTR_MP_REGEN, 40 },
                { CHAR_ATTR_DOUBLE_CAST, 800 }, { CHAR_ATTR_LIFE_LEECH, 500 } },
            skills);
    };
    const unsigned short attack_id = static_cast<unsigned short>(1 + profession);
    return f({ first, static_cast<unsigned short>(first + 1), static_cast<unsigned short>(first + 2),
        static_cast<unsigned short>(first + 3), static_cast<unsigned short>(first + 4),
        static_cast<unsigned short>(first + 5), static_cast<unsigned short>(first + 6),
        static_cast<unsigned short>(first + 7), static_cast<unsigned short>(first + 8),
        static_cast<unsigned short>(first + 9), attack_id });
}

std::vector<CCharacter*> Knight()
{
    return { ProfessionFighter("Knight", 1, 3000, 90, 30), ProfessionFighter("Squire", 1, 1500, 60, 10),
        nullptr, new CEnemyCharacter(9902), new CEnemyCharacter(9901), new CEnemyCharacter(9902) };
}

std::vector<CCharacter*> Blades()
{
    return { ProfessionFighter("Blade", 2, 2500, 90, 20), ProfessionFighter("Dirk", 2, 1400, 70, 10), nullptr,
        ProfessionFighter("Edge", 2, 2500, 90, 20), ProfessionFighter("Point", 2, 1400, 70, 10), nullptr };
}

std::vector<CCharacter*> Hunters()
{
    return { ProfessionFighter("Hunter", 3, 2600, 90, 20), nullptr, nullptr,
        ProfessionFighter("Knight", 1, 3000, 80, 30), new CEnemyCharacter(9901), new CEnemyCharacter(9903) };
}

std::vector<CCharacter*> Charmers()
{
    return { ProfessionFighter("Charmer", 4, 2600, 90, 20), new CEnemyCharacter(9903), nullptr,
        ProfessionFighter("Witch", 6, 2600, 90, 20), new CEnemyCharacter(9902), nullptr };
}

std::vector<CCharacter*> Saints()
{
    // The frail one in front falls early and raises itself with its last prayer;
    // when it falls again the saint behind it has a friend to raise.
    return { ProfessionFighter("Frail", 5, 300, 40, 0), ProfessionFighter("Saint", 5, 2200, 70, 20), nullptr,
        ProfessionFighter("Blade", 2, 2600, 100, 20), new CEnemyCharacter(9902), new CEnemyCharacter(9901) };
}

std::vector<CCharacter*> Witches()
{
    return { ProfessionFighter("Witch", 6, 2600, 90, 20), ProfessionFighter("Hunter", 3, 1800, 80, 10),
        nullptr, new CEnemyCharacter(9903), ProfessionFighter("Saint", 5, 2200, 70, 20),
        new CEnemyCharacter(9903) };
}

const SBattleCase PROFESSION_BATTLES[] = {
    { 11, Knight },
    { 22, Blades },
    { 33, Hunters },
    { 44, Charmers },
    { 12, Saints },
    { 66, Witches },
};

TEST(BattleReplayDigestTest, BattlesOfEveryProfessionUseEverySkillAndReplayAlike)
{
    std::string logs;
    const uint64_t paced = ReplayDigest(PROFESSION_BATTLES, PACED, &logs);
    // Every skill wrote at least one of its own lines.
    for (int profession = 1; profession <= 6; ++profession) {
        for (int skill = 1; skill <= 10; ++skill) {
            const std::string tag = " s" + std::to_string(profession) + "_" + std::to_string(skill) + "_";
            EXPECT_NE(logs.find(tag), std::string::npos) << tag;
        }
    }
    // The skills that change others' outcomes, met in these battles: a fighter
    // raised by its own last prayer, fallen again and raised by a friend (twice, by
    // a double cast), and an execution answered by the last prayer.
    for (const char* line : { "[1] s5_10_1 #[F:Frail#] #[F:Frail#] #[F:Frail#]\n",
             "[8] s5_8_1 #[F:Saint#] #[F:Frail#] #[F:Frail#]\n[8] s5_8_1 #[F:Saint#] #[F:Frail#] "
             "#[F:Frail#]\n",
             "[12] s2_10_2 #[E:Blade#] #[F:Saint#] #[F:Saint#]\n[12] s5_10_1 #[F:Saint#] #[F:Saint#] "
             "#[F:Saint#]\n" })
        EXPECT_NE(logs.find(line), std::string::npos) << line;
    EXPECT_EQ(ReplayDigest(PROFESSION_BATTLES, FORCED_AT_ONCE), paced);
    EXPECT_EQ(ReplayDigest(PROFESSION_BATTLES, FORCED_MIDWAY), paced);
    char text[32];
    std::snprintf(text, sizeof(text), "0x%016" PRIx64, paced);
    EXPECT_STREQ(text, "0xc06e419efba4bc98");
}

} // namespace
