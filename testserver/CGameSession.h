#pragma once

#include "CommonFile/CPackageConnHandler.h"
#include "CommonFile/CReference.h"
#include "model/CProp.h"
#include "testserver/CLoopbackGameServer.h"

#include <cstdint>
#include <string>
#include <vector>

// One client's connection to the loopback game server: login, character creation,
// the scene, and the idle battles of the signed-in character. Lock held in every call.
class CGameSession : public CPackageConnHandler
{
public:
    CGameSession(CLoopbackGameServer* server, IConnection* c);
    ~CGameSession() override;

    void OnLogin(const void* package);
    void OnCreateCharacter(const void* package);
    // Any other request: named in the transcript, not answered.
    void OnOtherRequest(unsigned short type);

    // The home screens' requests: the prayer draws, the three promotions and the
    // first-visit flags. Each is decided on this server's own counters of the
    // character; what the client claims in a request is not trusted.
    void OnPrayOne(const void* package);
    void OnPrayTen(const void* package);
    void OnPromoteAchievement(const void* package);
    void OnPromoteMilitary(const void* package);
    void OnPromoteVip(const void* package);
    void OnFirstVisit(const void* package);

    // The server's clock moved on: start or end this session's battle when due.
    void OnTime(uint64_t now);

private:
    void StartPlaying(CLoopbackGameServer::SCharacter& character);
    void StartBattle();
    // A new character's gifts, as counter messages (a created character has no block).
    void SendStartingCounters();
    // Prizes of the prayer group from a fresh seed; false without the group.
    bool DrawPrizes(int draws, std::vector<CReference<CProp>>& prizes);
    // Each prize as an item for the bag.
    void SendPrizes(const std::vector<CReference<CProp>>& prizes);
    // The next tier when the amount reaches its need; the answer carries the tier held.
    template <class TAnswer> void Promote(const char* track, uint8_t& tier, uint32_t amount,
        bool (*reached)(unsigned short tier, uint32_t amount, std::string& name));
    void SendBytes(const std::string& bytes);

    CLoopbackGameServer* m_pServer;
    bool m_bPlaying = false;
    // The account's character, which outlives the session.
    CLoopbackGameServer::SCharacter* m_pCharacter = nullptr;
    uint64_t m_nNextBattle = 0;
    // The battle running on the client: its end time and its winner.
    bool m_bInBattle = false;
    uint64_t m_nBattleEnd = 0;
    unsigned char m_nWinner = 0;
    uint32_t m_nBattles = 0;
};
