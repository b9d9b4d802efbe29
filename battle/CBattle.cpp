#include "battle/CBattle.h"
#include "battle/IBattleView.h"

#include "CommonFile/ICoroutine.h"
#include "engine/CLogger.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"
#include "model/IGameHost.h"
#include "protocol/SBattleCreateContext.h"

#include <algorithm>
#include <climits>
#include <cstring>

CBattle::CBattle(const SBattleCreateContext& ctx, unsigned char keepTrigger)
    : m_nType(ctx.m_nType)
    , m_pWorldScene(ctx.m_pWorldScene)
    , m_nKeepTrigger(keepTrigger)
    , m_TickTrigger(this, &CBattle::OnTick)
    , m_pCoroutine(ICoroutine::CreateCoroutine(STACK_SIZE))
{
    std::memcpy(m_nParam, ctx.m_nParam, sizeof(m_nParam));
    m_Rand.m_State = ctx.m_nSeed;
    m_nSeed = ctx.m_nSeed;
    for (unsigned char slot = 0; slot < SLOT_COUNT; ++slot)
        m_pCharacters[slot] = ctx.m_pCharacters[slot];
    std::memcpy(m_nReserved, ctx.m_nReserved, sizeof(m_nReserved));
}

CBattle::~CBattle()
{
    // The holder must end a battle before letting it go; an error thrown out of a
    // destructor would end the process, so the battle is finished here instead.
    if (m_bRunning) {
        CLogger::Inst().Print("Battle Not Finished");
        if (RunToEnd())
            EndBattle();
    }
}

void CBattle::BeginBattle()
{
    if (m_bRunning)
        return;
    m_bRunning = 1;
    m_nRound = 1;
    m_nRoundCount = 1;
    m_nTurnIndex = 0;
    for (unsigned char slot = 0; slot < SLOT_COUNT; ++slot) {
        if (CCharacter* c = m_pCharacters[slot])
            c->OnEnterBattle(this, slot);
    }
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->Trigger(PLAYER_EVENT_BATTLE_BEGIN, this);
    m_pCoroutine->Create(&CBattle::ProcessFunc, this);
    RunTurns();
}

void CBattle::OnTick()
{
    // A trigger kept armed past the end finds the battle over.
    if (!m_bRunning)
        return;
    RunTurns();
}

void CBattle::RunTurns()
{
    CReference<CBattle> hold(this);
    // A trigger kept armed past the end finds the loop over and does nothing. The loop
    // yields 0 at the end of every turn: turns that take no time run on here, up to a
    // round's worth, and then the tick gives the frame back for one millisecond.
    unsigned int pause = 0;
    unsigned int idleTurns = 0;
    while (m_pCoroutine->GetState() == ICoroutine::STATE_SUSPENDED) {
        pause = m_pCoroutine->Resume();
        if (pause != 0 || ++idleTurns == TURNS_PER_TICK)
            break;
    }
    if (m_pCoroutine->GetState() == ICoroutine::STATE_SUSPENDED) {
        // The wheel refuses delays below 1 and takes them as int.
        const unsigned int wait = std::min(std::max(pause, 1u), static_cast<unsigned int>(INT_MAX));
        IGameHost::Get().Register(static_cast<int>(wait), &m_TickTrigger);
        return;
    }
    EndBattle();
}

unsigned CBattle::ProcessFunc(void* battle)
{
    static_cast<CBattle*>(battle)->ProcessBattle();
    return 0;
}

void CBattle::ProcessBattle()
{
    while (m_nWinner == WINNER_UNDECIDED) {
        OnTurn();
        // A turn's end, no time: the tick counts the turns that took none.
        m_pCoroutine->Yield(0);
    }
    Pause(FINAL_PAUSE);
}

CCharacter* CBattle::GetNextCharacter()
{
    for (int tries = 0; tries < SLOT_COUNT; ++tries) {
        if (m_nTurnIndex > 5) {
            m_nTurnIndex = static_cast<unsigned char>(m_nTurnIndex - 6);
            ++m_nRound;
            ++m_nRoundCount;
        }
        const unsigned char t = m_nTurnIndex++;
        // Slots 0, 3, 1, 4, 2, 5: the camps take turns, position by position.
        CCharacter* c = m_pCharacters[(t % 2) * 3 + t / 2];
        if (c && c->IsAlive())
            return c;
    }
    return nullptr;
}

void CBattle::OnTurn()
{
    // Only the fighter is held for the turn. A hold of the battle here would live on
    // the suspended coroutine's stack: a released battle would then never be
    // destroyed, or be destroyed from inside its own coroutine once the loop ends.
    CReference<CCharacter> fighter(GetNextCharacter());
    if (!fighter) {
        m_nWinner = WINNER_NOBODY;
        return;
    }
    if (m_nRoundCount > MAX_ROUNDS) {
        CLogger::Inst().Print(
            "battle of type %u, parameters %u %u %u %u, seed %u: no winner after %u rounds, "
            "ended as a defeat",
            static_cast<unsigned>(m_nType), static_cast<unsigned>(m_nParam[0]),
            static_cast<unsigned>(m_nParam[1]), static_cast<unsigned>(m_nParam[2]),
            static_cast<unsigned>(m_nParam[3]), static_cast<unsigned>(m_nSeed),
            static_cast<unsigned>(MAX_ROUNDS));
        m_nWinner = 1;
        return;
    }
    fighter->OnTurn(this);

    bool survivor[2] = {};
    for (unsigned char slot = 0; slot < SLOT_COUNT; ++slot) {
        CCharacter* c = m_pCharacters[slot];
        if (!c)
            continue;
        if (!c->IsAlive() && !m_nDeadSeen[slot])
            c->OnDead(this);
        // Asked again: a death skill may have raised the fighter.
        if (c->IsAlive())
            survivor[slot / 3] = true;
        else
            m_nDeadSeen[slot] = 1;
    }
    if (!survivor[0])
        m_nWinner = 1;
    else if (!survivor[1])
        m_nWinner = 0;
}

void CBattle::EndBattle()
{
    if (!m_bRunning)
        return;
    m_bRunning = 0;
    if (!m_nKeepTrigger && m_TickTrigger.IsRegistered())
        m_TickTrigger.Unregister();
    for (unsigned char slot = 0; slot < SLOT_COUNT; ++slot) {
        CCharacter* c = m_pCharacters[slot];
        if (!c)
            continue;
        if (slot / 3 == m_nWinner)
            c->OnWin(this);
        else
            c->OnLose(this);
    }
}

bool CBattle::RunToEnd()
{
    // Resuming the loop from inside itself is invalid; this can only be a caller
    // reached from a turn.
    if (m_pCoroutine->GetState() == ICoroutine::STATE_RUNNING) {
        CLogger::Inst().Print("Battle ended from inside its own turn");
        return false;
    }
    while (m_pCoroutine->GetState() == ICoroutine::STATE_SUSPENDED)
        m_pCoroutine->Resume();
    return true;
}

void CBattle::ForceEndBattle()
{
    if (!m_bRunning)
        return;
    CReference<CBattle> hold(this);
    if (RunToEnd())
        EndBattle();
}

void CBattle::Discard()
{
    if (!m_bRunning)
        return;
    if (m_pCoroutine->GetState() == ICoroutine::STATE_RUNNING) {
        CLogger::Inst().Print("Battle given up from inside its own turn");
        return;
    }
    CReference<CBattle> hold(this);
    // The suspended loop is destroyed, which unwinds its frames (the fighter each turn
    // holds); what takes its place is idle, so the pauses and ends that follow find no
    // loop to run.
    m_pCoroutine.reset(ICoroutine::CreateCoroutine(STACK_SIZE));
    EndBattle();
}

void CBattle::Pause(unsigned int ms)
{
    m_nElapsed += ms;
    // Yield is ignored unless the coroutine is the one running.
    m_pCoroutine->Yield(ms);
}

std::ostream& CBattle::BattleLog()
{
    std::ostream& out = IGameHost::Get().Log(CHANNEL_BATTLE_LOG);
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
    if (IBattleView* page = IBattleView::Get())
        page->PlayFx(from, on, file);
}

void CBattle::PlayBigFx(CCharacter* fighter, const char* file)
{
    if (!file || !file[0])
        return;
    if (IBattleView* page = IBattleView::Get())
        page->PlayBigFx(fighter, file);
    // Also without a page, so the replay's timing does not depend on the screen.
    Pause(1200);
}

void CBattle::PlayBoltFx(CCharacter* from, CCharacter* to, const char* file, unsigned int ms)
{
    if (!file || !file[0])
        return;
    if (IBattleView* page = IBattleView::Get())
        page->PlayBoltFx(from, to, file, ms);
}
