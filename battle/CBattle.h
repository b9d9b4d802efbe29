#pragma once
// One fight between two camps of up to three fighters, replayed from the server's
// seed. The turn loop runs in the battle's own coroutine at full speed and
// suspends itself for the time effects take on screen; the client object's timing
// wheel resumes it. A battle must be ended (at the latest by ForceEndBattle)
// before its last reference goes.
#include "CommonFile/CReference.h"
#include "CommonFile/CReferenceObject.h"
#include "CommonFile/SRand.h"
#include "CommonFile/TClassTrigger.h"
#include "battle/CCharacter.h"

#include <cstdint>
#include <memory>
#include <ostream>

class CPlayer;
class CWorldScene;
class ICoroutine;
struct SBattleCreateContext;

class CBattle : public CReferenceObject
{
public:
    static constexpr unsigned int STACK_SIZE = 1048576;
    static constexpr unsigned char SLOT_COUNT = 6;
    static constexpr unsigned char WINNER_UNDECIDED = 255;

    CBattle(const SBattleCreateContext& ctx, unsigned char keepTrigger);
    ~CBattle() override;
    CBattle(const CBattle&) = delete;
    CBattle& operator=(const CBattle&) = delete;

    static constexpr unsigned char WINNER_NOBODY = 2;
    // The last second of a battle, after the winner is known.
    static constexpr unsigned int FINAL_PAUSE = 1000;
    // No battle the server sends lasts this long; one that would (nobody able to hurt
    // anybody) ends after it as a defeat of camp 0, so it cannot hold the client for ever.
    static constexpr uint32_t MAX_ROUNDS = 1000;
    // Turns one tick runs while no time passes; then it lets the frame go on and the
    // loop continues on the next tick.
    static constexpr unsigned int TURNS_PER_TICK = SLOT_COUNT;

    // Enters the fighters, announces the battle to the main player and runs the
    // first turns at once, up to the first pause. Nothing when already running.
    void BeginBattle();
    // Computes the rest of the battle at once, ignoring its pauses, and ends it:
    // the same end state, draw for draw, as letting it run. Refused from inside the
    // turn loop itself.
    void ForceEndBattle();
    // For a running battle a new start replaces, whose result will never come: the turn
    // loop is given up where it waits (its stack unwound and freed), nothing more of it
    // is computed or shown, and the battle ends without a winner (one already in its
    // last second keeps the winner its turns gave). A flood of starts then costs the
    // first turns of each, not whole battles nobody sees. Nothing unless running;
    // refused from inside the turn loop.
    void Discard();
    // The rewards of the enemies, after a won battle (drawn on the shared generator).
    void Drop(CPlayer* player);

    // Adds to the battle time and suspends the turn loop for ms; outside the
    // battle's coroutine only the time is counted.
    void Pause(unsigned int ms);
    // The battle-log channel with "[" round "] " already written.
    std::ostream& BattleLog();

    CCharacter* GetCharacter(unsigned char slot) const;
    SRand& GetRand() { return m_Rand; }
    unsigned char GetType() const { return m_nType; }
    unsigned short GetParam16(unsigned char i) const { return i < 4 ? m_nParam[i] : 0; }
    uint32_t GetBattleTime() const { return m_nElapsed; }
    unsigned char GetWinCamp() const { return m_nWinner; }
    CWorldScene* GetWorldScene() const { return m_pWorldScene; }
    unsigned char GetRound() const { return m_nRound; }
    // Rounds begun, without the wrap of the round byte.
    uint32_t GetRoundCount() const { return m_nRoundCount; }
    bool IsRunning() const { return m_bRunning != 0; }

    // Fill up to six fighters in slot order and return the count.
    unsigned int GetAllCharacters(CCharacter** out, bool alive) const;
    unsigned int GetAllEnemies(const CCharacter* of, CCharacter** out, bool alive) const;
    unsigned int GetAllFriends(const CCharacter* of, CCharacter** out, bool alive) const;
    unsigned int GetAllOtherFriends(const CCharacter* of, CCharacter** out, bool alive) const;

    // Effect hooks of the battle screen.
    void PlayFx(CCharacter* from, CCharacter* on, const char* file);
    void PlayBigFx(CCharacter* fighter, const char* file);
    void PlayBoltFx(CCharacter* from, CCharacter* to, const char* file, unsigned int ms);

private:
    // The tick trigger's action: runs the turns.
    void OnTick();
    // Resumes the turn loop until it asks for a pause, arms the wheel for that pause,
    // and ends the battle once the loop is over.
    void RunTurns();
    static unsigned ProcessFunc(void* battle);
    void ProcessBattle();
    void OnTurn();
    CCharacter* GetNextCharacter();
    void EndBattle();
    // Resumes the loop until it is over; false when called from inside it.
    bool RunToEnd();

    unsigned int GetCamp(unsigned char camp, CCharacter** out, bool alive, unsigned int count) const;

    unsigned short m_nParam[4] = {};
    SRand m_Rand;
    CReference<CCharacter> m_pCharacters[SLOT_COUNT];
    unsigned char m_nDeadSeen[SLOT_COUNT] = {};
    unsigned char m_nReserved[8] = {};
    unsigned char m_nType = 0;
    CWorldScene* m_pWorldScene = nullptr;
    unsigned char m_bRunning = 0;
    uint32_t m_nElapsed = 0;
    unsigned char m_nRound = 1;
    unsigned char m_nTurnIndex = 0;
    unsigned char m_nWinner = WINNER_UNDECIDED;
    unsigned char m_nKeepTrigger = 0;
    uint32_t m_nSeed = 0;
    uint32_t m_nRoundCount = 1;
    TClassTrigger<CBattle> m_TickTrigger;
    std::unique_ptr<ICoroutine> m_pCoroutine;
};
