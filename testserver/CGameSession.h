#pragma once

#include "CommonFile/CPackageConnHandler.h"
#include "CommonFile/CReference.h"
#include "testserver/CLoopbackGameServer.h"

#include <cstdint>
#include <string>

class CBattle;
class CBufFile;
class CPlayer;

// One client's connection to the loopback game server: login, character creation, the
// scene, the idle battles of the signed-in character, boss challenges and sweeps, the
// sky tower, the daily dungeons and equip requests. Every answer it sends is also
// applied to its copy of the character by the client's own handler, so both keep the
// same state. Lock held in every call.
class CGameSession : public CPackageConnHandler
{
public:
    CGameSession(CLoopbackGameServer* server, IConnection* c);
    ~CGameSession() override;

    void OnLogin(const void* package);
    void OnCreateCharacter(const void* package);
    // Puts a piece from the equipment bag on the character or one of its pets.
    void OnEquip(const void* package);
    // Which qualities of dropped equipment the character sells at once.
    void OnIdleOptions(const void* package);
    void OnEnterScene(const void* package);
    // A boss fight after the running battle, or at once a sweep of a boss beaten before.
    void OnBossChallenge(const void* package);
    void OnBuyBossChallenge(const void* package);
    void OnTowerBattle(const void* package);
    void OnTowerSweep(const void* package);
    void OnDailyBattle(const void* package);
    void OnBuyDailyBattle(const void* package);
    // Any other request: named in the transcript, not answered.
    void OnOtherRequest(unsigned short type);

    // The server's clock moved on: start or end this session's battle when due.
    void OnTime(uint64_t now);

private:
    // A battle the server is to start: its type and its first parameter.
    struct SBattleOrder
    {
        unsigned char Type = 0;
        unsigned short Param = 0;
    };

    void StartPlaying(CLoopbackGameServer::SAccount& account);
    // The next battle, as soon as none runs.
    void Queue(unsigned char type, unsigned short param);
    void StartBattle(const SBattleOrder& order);
    void EndBattle();
    // The enemies' entries of a battle start; false when the battle has none to offer.
    bool WriteEnemies(const SBattleOrder& order, uint32_t seed, CBufFile& tail, unsigned char& count,
        std::string& what) const;
    // The first victory's piece of equipment, dropped into the bag.
    void GiveFirstDrop();
    CPlayer* Character() const;
    template <class T> void SendRecord(const T& record, const std::string& tail = std::string());
    // Sends the answer and applies it to our copy of the character.
    template <class T> void SendAndApply(const T& record, const std::string& tail = std::string());

    CLoopbackGameServer* m_pServer;
    // The account played on this connection; accounts outlive their sessions.
    CLoopbackGameServer::SAccount* m_pAccount = nullptr;
    uint64_t m_nNextBattle = 0;
    SBattleOrder m_Next;
    bool m_bNextNow = false;
    // The battle running on the client: our copy's replay of it, its end time and its
    // winner.
    CReference<CBattle> m_pBattle;
    uint64_t m_nBattleEnd = 0;
    unsigned char m_nWinner = 0;
    uint32_t m_nBattles = 0;
};
