#pragma once

#include "CommonFile/CPackageConnHandler.h"
#include "CommonFile/CReference.h"
#include "model/CProp.h"
#include "testserver/CLoopbackGameServer.h"
#include "testserver/ServerMessage.h"

#include <cstdint>
#include <string>
#include <vector>

class CBattle;
class CPropEquipment;
struct SPropID;

// One client's connection to the loopback game server: login, character creation,
// the scene, the idle battles of the signed-in character, its equip requests and its
// inventory, gem, welfare, limited-sale and ranking requests. Lock held in every call.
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
    void OnReceiveWelfare(const void* package);
    void OnRefreshLimitSale(const void* package);
    void OnBuyLimitSale(const void* package);
    void OnGetRechargePlayerRanking(const void* package);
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

    // The home screens' requests: the prayer draws, the three promotions and the
    // first-visit flags. Each is decided on this server's copy of the character, to
    // which the answer is applied as the client applies it; what the client claims in
    // a request is not trusted.
    void OnPrayOne(const void* package);
    void OnPrayTen(const void* package);
    void OnPromoteAchievement(const void* package);
    void OnPromoteMilitary(const void* package);
    void OnPromoteVip(const void* package);
    void OnFirstVisit(const void* package);

    // The relation screens' requests: the three lists, adding and removing a player,
    // and another player's details by id or by name, kept on this server's copy of
    // the character.
    void OnGetRelationPlayers(const void* package);
    void OnAddRelationPlayer(const void* package);
    void OnDeleteRelationPlayer(const void* package);
    void OnPlayerInfoByID(const void* package);
    void OnPlayerInfoByName(const void* package);

    // The server's clock moved on: start or end this session's battle when due.
    void OnTime(uint64_t now);

private:
    void StartPlaying(CLoopbackGameServer::SAccount& account);
    void StartBattle();
    void EndBattle();
    // The first victory's loot, dropped into the bags.
    void GiveFirstDrop();
    // A new character's gifts: diamonds to pray with and points for the first title.
    void GiveStartingCounters();
    // Prizes of the prayer group from a fresh seed; false without the group.
    bool DrawPrizes(int draws, std::vector<CReference<CProp>>& prizes);
    // Each item into the bags and sent, with a transcript line naming them after what.
    void GiveItems(const std::vector<CReference<CProp>>& items, const char* what);
    // The next tier when the amount reaches its need; the answer carries the tier held.
    template <class TAnswer>
    void Promote(const char* track, uint8_t tier, uint32_t amount,
        bool (*reached)(unsigned short tier, uint32_t amount, std::string& name));
    // The details answer for the character of that account, or a refusal for none.
    void SendPlayerInfo(unsigned short request, CLoopbackGameServer::SAccount* target);
    // The character's equipment at that address; null (and said) when none is there.
    CPropEquipment* EquipmentAt(const SPropID& id, const char* request);
    template <class T> void SendRecord(const T& record, const std::string& tail = std::string());
    // An answer the welfare desk made, with its transcript line.
    void SendAnswer(const std::string& bytes, const std::string& line);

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

template <class T> void CGameSession::SendRecord(const T& record, const std::string& tail)
{
    const std::string bytes = ServerMessage(record, tail);
    Send(bytes.data(), static_cast<int>(bytes.size()));
}
