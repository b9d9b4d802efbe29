#pragma once

#include "CommonFile/CPackageConnListener.h"
#include "protocol/PlayerEmail.h"
#include "testserver/CGuildHall.h"
#include "testserver/CStartGrants.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

class CGameSession;
class CPackageConnHandler;
class CPlayer;
class CWireLog;

// A small game server for the demo and the end-to-end test, on the server-side package
// listener: it keeps its accounts in memory, each character's state in the project's
// own player model, and answers every request of the game (one session per connection,
// its answers registered from RequestAnswers()). A new character fights the new-player
// battles before its first scene; then every 45 s of game time comes an idle battle
// against enemies of the character's scene with a fresh seed. The server replays each
// battle itself with the project's battle code and sends the result with the winner its
// replay gives and the seed of its drops once the battle's time has passed; every answer
// is applied to its copy of the character by the client's own handler, so both hold the
// same state. It keeps a few guilds and a resident character, runs a limited sale and a
// server-wide recharge activity from its start, may start new characters at a higher
// level and with goods of a test run's choice, and at the end of each of its days (a real day unless set) resets every
// character's daily counts. It writes what it does as lines to its transcript.
//
// Every call runs under the listener's lock: the package functions are called with it
// held, and Advance takes it.
class CLoopbackGameServer : public CPackageConnListener
{
public:
    static constexpr uint32_t BATTLE_INTERVAL_MS = 45000;
    static constexpr uint16_t FIRST_SCENE = 1;
    static constexpr uint16_t DAILY_BOSS_CHALLENGES = 10;
    static constexpr uint32_t DAILY_ATTEMPT_DIAMONDS = 30;

    explicit CLoopbackGameServer(std::ostream& transcript);

    CPackageConnHandler* CreateHandler(IConnection* c) override;
    void HandlePackage(CPackageConnHandler* h, const char* data, int len) override;

    // Advances the server's game clock; battles start and end as it passes their time.
    void Advance(uint32_t ms);

    struct SCharacter
    {
        uint32_t PlayerID = 0;
        uint16_t WorkID = 0;
        std::string Name;
    };
    struct SAccount
    {
        SAccount();
        ~SAccount();
        SAccount(SAccount&&) noexcept;

        uint64_t Key = 0;
        bool HasCharacter = false;
        SCharacter Character;
        // The character's state, from its creation on.
        std::unique_ptr<CPlayer> Player;
        bool FirstDropGiven = false;
        // Its idle battles begin once it has played the new-player battles.
        bool NewPlayerBattlesDone = false;
        // Mails sent and neither received nor deleted yet, and the id of the next one.
        std::vector<PlayerEmail> Mails;
        unsigned long long NextMailID = 1;
        // Welfare kind -> the server's day its reward was last collected.
        std::map<unsigned char, uint64_t> WelfareDays;
    };

    // From the sessions, lock held.
    SAccount& AccountFor(const std::string& name);
    SAccount* AccountByKey(uint64_t key);
    // The character of that name or id, of any account or the resident one that every
    // player can find; null for none.
    SAccount* AccountByCharacterName(const std::string& name);
    SAccount* AccountByPlayerID(uint32_t id);
    // Every account's character, in account order.
    std::vector<const CPlayer*> GetPlayers() const;
    // The accounts with a character, in account order, then the resident one: whom the
    // rankings and the arena list.
    std::vector<SAccount*> Characters();
    void Say(const std::string& line);
    uint64_t Now() const { return m_nNow; }
    // The seed of a request's draws: the sequence is fixed and only requests take from
    // it, so a scripted run's requests draw the same whatever the idle battles do.
    uint32_t NextSeed();
    // The seed of a battle the server starts or ends on its timer.
    uint32_t NextBattleSeed();
    uint32_t NextPlayerID() { return m_nNextPlayerID++; }
    void AddSession(CGameSession* session) { m_Sessions.insert(session); }
    // Each live session in turn; a session may end while it is told.
    void TellSessions(const std::function<void(CGameSession&)>& tell);
    void RemoveSession(CGameSession* session) { m_Sessions.erase(session); }
    // The character no client plays (made on first use); it also answers world chat.
    SAccount& Resident();
    CGuildHall& Guilds() { return m_Guilds; }
    // The level new characters start at (1 unless set).
    void SetStartLevel(uint16_t level) { m_nStartLevel = level; }
    uint16_t GetStartLevel() const { return m_nStartLevel; }
    // The length of the server's day in game milliseconds (a real day unless set): at
    // each day boundary every character's daily counters reset.
    static constexpr uint64_t REAL_DAY_MS = 24ull * 3600 * 1000;
    void SetDayLength(uint64_t ms) { m_nDayLength = ms; }
    // The number of the server's day, by which the guild sign-ins and the welfare's
    // daily rewards count.
    uint64_t Today() const { return (m_nNow + m_nDayShift) / m_nDayLength; }
    // Ends the running day now: the next Advance begins the next one, as at the day's end
    // (a test run's way to a new day without waiting one out). The clock is not moved, so
    // the battles keep their times.
    void EndDay();
    // What every new character is given (nothing unless set).
    void SetGrants(const CStartGrants& grants) { m_Grants = grants; }
    const CStartGrants& GetGrants() const { return m_Grants; }
    // A character that has not played the new-player battles logs in without a scene and
    // is not sent into one: its battle page asks for the battles (off unless set; a test
    // run's way to that request, which a character the server begins them for never needs).
    void SetSceneless(bool sceneless) { m_bSceneless = sceneless; }
    bool IsSceneless() const { return m_bSceneless; }

    // Every package received and sent is noted there (none unless set); the log must
    // outlive the server.
    void SetWireLog(CWireLog* log) { m_pWireLog = log; }
    // The packages of data leave for a client.
    void NoteSent(const char* data, int len);

private:
    void NewDay();

    std::ostream& m_Transcript;
    std::map<std::string, SAccount> m_Accounts;
    // A character no client plays, made on first use, so a lone client has someone to
    // search for and befriend.
    SAccount m_Resident;
    uint64_t m_nNextKey = 0x5100000000000001ull;
    uint32_t m_nNextPlayerID = 1001;
    uint32_t m_nSeedState = 20261226u;
    uint32_t m_nBattleSeedState = 20261227u;
    uint64_t m_nNow = 0;
    // Live sessions; each adds and removes itself.
    std::set<CGameSession*> m_Sessions;
    CGuildHall m_Guilds;
    uint16_t m_nStartLevel = 1;
    uint64_t m_nDayLength = REAL_DAY_MS;
    // The days ended early (EndDay), in game milliseconds added to the clock's.
    uint64_t m_nDayShift = 0;
    // The day of the previous Advance.
    uint64_t m_nLastDay = 0;
    CStartGrants m_Grants;
    bool m_bSceneless = false;
    CWireLog* m_pWireLog = nullptr;
};
