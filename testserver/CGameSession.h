#pragma once

#include "CommonFile/CPackageConnHandler.h"
#include "CommonFile/CReference.h"
#include "testserver/CLoopbackGameServer.h"

#include <cstdint>
#include <string>

class CBattle;
class CProp;
class CPropEquipment;
struct SPropID;

// One client's connection to the loopback game server: login, character creation,
// the scene, the idle battles of the signed-in character, its equip requests and its
// inventory and gem requests. Lock held in every call.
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
    // The inventory's and the gem panels' requests, each applied with the model's rule
    // and answered as the game server answers it; a refused one is not answered.
    void OnBatchSell(const void* package);
    void OnExtendInventory(const void* package);
    void OnCompose(const void* package);
    void OnSelectGem(const void* package);
    void OnTakeOffGem(const void* package);
    void OnOpenHole(const void* package);
    // Any other request: named in the transcript, not answered.
    void OnOtherRequest(unsigned short type);

    // The server's clock moved on: start or end this session's battle when due.
    void OnTime(uint64_t now);

private:
    void StartPlaying(CLoopbackGameServer::SAccount& account);
    void StartBattle();
    void EndBattle();
    // The first victory's loot, dropped into the bags.
    void GiveFirstDrop();
    // The item picked up into the character's bags and sent to the client; false (and
    // said) when there is no room.
    bool GiveItem(CProp* item);
    // The character's equipment at that address; null (and said) when none is there.
    CPropEquipment* EquipmentAt(const SPropID& id, const char* request);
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
