#pragma once

#include "CommonFile/CPackageConnHandler.h"
#include "testserver/CLoopbackGameServer.h"

#include <cstdint>
#include <string>

// One client's connection to the loopback game server: login, character creation,
// the scene, the idle battles of the signed-in character, and its welfare, sale and
// ranking requests. Lock held in every call.
class CGameSession : public CPackageConnHandler
{
public:
    CGameSession(CLoopbackGameServer* server, IConnection* c);
    ~CGameSession() override;

    void OnLogin(const void* package);
    void OnCreateCharacter(const void* package);
    void OnReceiveWelfare(const void* package);
    void OnRefreshLimitSale(const void* package);
    void OnBuyLimitSale(const void* package);
    void OnGetRechargePlayerRanking(const void* package);
    // Any other request: named in the transcript, not answered.
    void OnOtherRequest(unsigned short type);

    // The server's clock moved on: start or end this session's battle when due.
    void OnTime(uint64_t now);

private:
    void StartPlaying(CLoopbackGameServer::SAccount& account);
    void StartBattle();
    void SendAnswer(const std::string& bytes, const std::string& line);

    CLoopbackGameServer* m_pServer;
    // The signed-in account, which outlives the session (the server keeps them all).
    CLoopbackGameServer::SAccount* m_pAccount = nullptr;
    bool m_bPlaying = false;
    CLoopbackGameServer::SCharacter m_Character;
    uint64_t m_nNextBattle = 0;
    // The battle running on the client: its end time and its winner.
    bool m_bInBattle = false;
    uint64_t m_nBattleEnd = 0;
    unsigned char m_nWinner = 0;
    uint32_t m_nBattles = 0;
};
