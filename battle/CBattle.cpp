#include "battle/CBattle.h"

#include "CommonFile/ICoroutine.h"
#include "app/CGame.h"
#include "protocol/SBattleCreateContext.h"
#include "ui/battle/CBattlePage.h"

#include <cstring>

CBattle::CBattle(const SBattleCreateContext& ctx, unsigned char keepTrigger)
    : m_nType(ctx.m_nType)
    , m_pWorldScene(ctx.m_pWorldScene)
    , m_nKeepTrigger(keepTrigger)
    , m_pCoroutine(ICoroutine::CreateCoroutine(STACK_SIZE))
{
    std::memcpy(m_nParam, ctx.m_nParam, sizeof(m_nParam));
    m_Rand.m_State = ctx.m_nSeed;
    for (unsigned char slot = 0; slot < SLOT_COUNT; ++slot)
        m_pCharacters[slot] = ctx.m_pCharacters[slot];
    std::memcpy(m_nReserved, ctx.m_nReserved, sizeof(m_nReserved));
}

CBattle::~CBattle() = default;

void CBattle::Pause(unsigned int ms)
{
    m_nElapsed += ms;
    // Yield is ignored unless the coroutine is the one running.
    m_pCoroutine->Yield(ms);
}

std::ostream& CBattle::BattleLog()
{
    std::ostream& out = CGame::Inst()->Log(CHANNEL_BATTLE_LOG);
    out << '[' << static_cast<unsigned int>(m_nRound) << "] ";
    return out;
}

CCharacter* CBattle::GetCharacter(unsigned char slot) const
{
    return slot < SLOT_COUNT ? m_pCharacters[slot].GetPtr() : nullptr;
}

unsigned int CBattle::GetCamp(unsigned char camp, CCharacter** out, bool alive, unsigned int count) const
{
    for (unsigned char pos = 0; pos < 3; ++pos) {
        CCharacter* c = m_pCharacters[camp * 3 + pos];
        if (c && c->IsAlive() == alive)
            out[count++] = c;
    }
    return count;
}

unsigned int CBattle::GetAllCharacters(CCharacter** out, bool alive) const
{
    return GetCamp(1, out, alive, GetCamp(0, out, alive, 0));
}

unsigned int CBattle::GetAllEnemies(const CCharacter* of, CCharacter** out, bool alive) const
{
    return GetCamp(of->GetCamp() == 0 ? 1 : 0, out, alive, 0);
}

unsigned int CBattle::GetAllFriends(const CCharacter* of, CCharacter** out, bool alive) const
{
    return GetCamp(of->GetCamp() == 0 ? 0 : 1, out, alive, 0);
}

unsigned int CBattle::GetAllOtherFriends(const CCharacter* of, CCharacter** out, bool alive) const
{
    CCharacter* friends[SLOT_COUNT] = {};
    const unsigned int n = GetAllFriends(of, friends, alive);
    unsigned int count = 0;
    for (unsigned int i = 0; i < n; ++i) {
        if (friends[i] != of)
            out[count++] = friends[i];
    }
    return count;
}

void CBattle::PlayFx(CCharacter* from, CCharacter* on, const char* file)
{
    if (!m_bRunning || !file || !file[0])
        return;
    if (CBattlePage* page = CBattlePage::Inst())
        page->PlayFx(from, on, file);
}

void CBattle::PlayBigFx(CCharacter* fighter, const char* file)
{
    if (!file || !file[0])
        return;
    if (CBattlePage* page = CBattlePage::Inst())
        page->PlayBigFx(fighter, file);
    // Also without a page, so the replay's timing does not depend on the screen.
    Pause(1200);
}

void CBattle::PlayBoltFx(CCharacter* from, CCharacter* to, const char* file, unsigned int ms)
{
    if (!file || !file[0])
        return;
    if (CBattlePage* page = CBattlePage::Inst())
        page->PlayBoltFx(from, to, file, ms);
}
