#pragma once

#include "CommonFile/CPackageConnHandler.h"
#include "CommonFile/CReference.h"
#include "testserver/CLoopbackGameServer.h"

#include <cstdint>
#include <functional>
#include <string>

class CBattle;
class CProp;

// One client's connection to the loopback game server: login, character creation,
// the scene, the idle battles of the signed-in character, its equip requests and its
// artifact devours, fuses and attribute re-rolls. Lock held in every call.
class CGameSession : public CPackageConnHandler
{
public:
    CGameSession(CLoopbackGameServer* server, IConnection* c);
    ~CGameSession() override;

    void OnLogin(const void* package);
    void OnCreateCharacter(const void* package);
    // Puts a piece from the equipment bag on the character or one of its pets.
    void OnEquip(const void* package);
    // The item operations, checked and applied to the character by the player model as
    // the game server does, and answered with the request's own fields when they change
    // something; otherwise refused.
    void OnArtifactDevour(const void* package);
    void OnArtifactFuse(const void* package);
    void OnAttributeChange(const void* package);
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
    // With it, artifacts to work on and the money for it.
    void GiveArtifactKit();
    void Refuse(unsigned short requestType);
    // Sends the item to the client, which reads it into a new item.
    void SendItem(const CProp& item);
    // Runs draws as the client makes them on its shared generator: from the state the
    // client's generator has, which then keeps where they leave it; this server's own
    // generator is put back.
    void AsTheClientDraws(const std::function<void()>& draws);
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
    // The state of the client's shared generator, from which a re-roll draws unseeded on
    // the client as here. A client starts it at 0; of what this server sends only an
    // equipment record read into a new item (its creation roll, then overwritten) and a
    // re-roll move it: every other outcome the client replays is seeded and put back.
    uint32_t m_nClientDraws = 0;
};
