#pragma once

#include "CommonFile/CPackageConnHandler.h"
#include "CommonFile/CReference.h"
#include "testserver/CLoopbackGameServer.h"

#include <cstdint>
#include <string>

class CBattle;

// One client's connection to the loopback game server: login, character creation,
// the scene, the idle battles of the signed-in character and its equip requests. Lock
// held in every call.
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
    // Any other request: named in the transcript, not answered.
    void OnOtherRequest(unsigned short type);

    // The server's clock moved on: start or end this session's battle when due.
    void OnTime(uint64_t now);

private:
    void StartPlaying(CLoopbackGameServer::SAccount& account);
    void StartBattle();
    void EndBattle();
    // The first victory's piece of equipment, dropped into the bag.
    void GiveFirstDrop();
    template <class T> void SendRecord(const T& record, const std::string& tail = std::string());

    CLoopbackGameServer* m_pServer;
    // The account played on this connection; accounts outlive their sessions.
    CLoopbackGameServer::SAccount* m_pAccount = nullptr;
    uint64_t m_nNextBattle = 0;
    // The battle running on the client: our replay of it, its end time and its winner.
    CReference<CBattle> m_pBattle;
    uint64_t m_nBattleEnd = 0;
    unsigned char m_nWinner = 0;
    uint32_t m_nBattles = 0;
};
