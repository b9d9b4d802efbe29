#pragma once

#include "CommonFile/CPackageConnHandler.h"
#include "CommonFile/CReference.h"
#include "model/CProp.h"
#include "handlers/CPlayerMessageHandlers.h"
#include "protocol/CPackageCopy.h"
#include "protocol/MessageCatalogue.h"
#include "testserver/CLoopbackGameServer.h"
#include "testserver/ServerMessage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CBattle;
class CBufFile;
class CConsortia;
class CPlayer;
class CPropEquipment;
class CStore;
struct SPropID;

// One client's connection to the loopback game server: login, character creation, the
// new-player battles, the scene and the idle battles of the signed-in character, and an
// answer to every other request of the game, each one decided on this server's copy of
// the character. Each request of the catalogue has its Answer, taking its record; the
// table in RequestAnswers.cpp is made from the catalogue, so a request without one does
// not build. A request's tail is read with GetMessageTail. Lock held in every call.
class CGameSession : public CPackageConnHandler
{
public:
    CGameSession(CLoopbackGameServer* server, IConnection* c);
    ~CGameSession() override;
    // Noted in the server's wire log, then sent.
    bool Send(const void* data, int len) override;

    // The package function of requests of type T: the record read from its aligned
    // copy and given to T's Answer.
    template <class T> void AnswerPackage(const void* package);

    // The answer to each request of the catalogue, taking its record; defined in the
    // CGameSession*.cpp file of its screens.
#define QV_DECLARE_ANSWER(T) void Answer(const T& request);
    QV_REQUESTS(QV_DECLARE_ANSWER)
#undef QV_DECLARE_ANSWER

    // A request of a type without an answer (none of the protocol's): named in the
    // transcript, not answered.
    void OnOtherRequest(unsigned short type);

    // Another recharge raised the server-wide total by the amount.
    void OnServerRecharge(uint32_t amount);
    // A new day: the daily counters reset on our copy and the client.
    void OnDateChange();

    // The result codes the waiting pages read: done, and not done (a strengthening that
    // failed, or a request refused).
    static constexpr unsigned int RESULT_DONE = 0;
    static constexpr unsigned int RESULT_FAILED = 1;
    void SendForgeResult(unsigned int code);

    // Operations 1 (the finished research's piece into the bag) and 3 (the research
    // ended at once, once, for diamonds).
    void FinishResearch();
    void AccelerateResearch();
    // The guild shop's block of the guild's offers, as its answers carry it.
    static std::string GuildShopBlock(const CConsortia& guild);
    // The guild shop's paid refreshes count from the server's day: a new day forgets
    // those of the character's guild; false when there were none.
    static bool ForgetGuildShopRefreshes(CPlayer& player);
    // A new character's experience up to the server's start level, so a run reaches
    // the guild screens behind their level gate; nothing at level 1.
    void GiveStartLevel();
    // The server's grants for a test run (--grant): the items into the bags and sent,
    // the reputation and the cloak on our copy only, which the client reads from its
    // next login's block, no message carrying them alone.
    void GiveGrants();

    // The character played on this connection; null before the login.
    const CPlayer* Played() const { return Character(); }
    // The server's clock moved on: start or end this session's battle when due.
    void OnTime(uint64_t now);

private:
    // A level raised on a piece: its check, the server's roll-and-apply, the level read
    // and the transcript's verb.
    struct SLevelRule
    {
        bool (CPropEquipment::*Check)(CPlayer*, bool) const;
        bool (CPropEquipment::*Raise)(CPlayer*, bool);
        unsigned char (CPropEquipment::*Level)() const;
        const char* Done;
    };
    template <class TRequest, class TAnswer>
    void RaiseLevel(const TRequest& request, const char* what, const SLevelRule& rule);

    // A battle the server is to start: its type and its first parameter.
    struct SBattleOrder
    {
        unsigned char Type = 0;
        unsigned short Param = 0;
    };

    void StartPlaying(CLoopbackGameServer::SAccount& account);
    // The new-player battles from the first: at once, or as the next battle when due.
    void StartNewPlayerBattles(bool now);
    // The next battle, as soon as none runs.
    void Queue(unsigned char type, unsigned short param);
    void StartBattle(const SBattleOrder& order);
    void EndBattle();
    // The enemies' entries of a battle start; false when the battle has none to offer.
    bool WriteEnemies(const SBattleOrder& order, uint32_t seed, CBufFile& tail, unsigned char& count,
        std::string& what) const;
    CPlayer* Character() const;
    // The first idle victory's loot, dropped into the bags.
    void GiveFirstDrop();
    // With it, artifacts to work on and the money for it.
    void GiveArtifactKit();
    // And a pet to summon.
    void GiveStartingPet();
    void Refuse(unsigned short requestType);
    // Whether the equipment bag has a free slot; said when not.
    bool HasBagRoom(const char* what);
    // Sends an item's record to the client, which reads it into a new item.
    void SendItem(const std::string& record);
    // Runs draws as the client makes them on its shared generator: from the state the
    // client's generator has, which then keeps where they leave it; this server's own
    // generator is put back.
    void AsTheClientDraws(const std::function<void()>& draws);
    // A new character's gifts: diamonds to pray with and points for the first title.
    void GiveStartingCounters();
    // And smelting value for the first amulet level.
    void GiveStartingSmelting();
    // Prizes of the prayer group from a fresh seed; false without the group.
    bool DrawPrizes(int draws, std::vector<CReference<CProp>>& prizes);
    // Each item into the bags and sent, with a transcript line naming them after what.
    void GiveItems(const std::vector<CReference<CProp>>& items, const char* what);
    // The next tier when the amount reaches its need; the answer carries the tier held.
    template <class TAnswer>
    void Promote(const char* track, uint8_t tier, uint32_t amount,
        bool (*reached)(unsigned short tier, uint32_t amount, std::string& name));
    // A private line to the one character the target byte names; refused when it names
    // none or several.
    void OnPrivateChat(const CPlayer& self, const CPlayer& resident, unsigned char target, const std::string& text);
    // A guild line to the members of the sender's guild played now; refused without one.
    void OnGuildChat(const CPlayer& self, const std::string& text);
    // The details answer for the character of that account, or a refusal for none.
    void SendPlayerInfo(unsigned short request, CLoopbackGameServer::SAccount* target);
    // A join from the list or from a search, answered as a request of that type.
    void JoinGuild(unsigned short request, unsigned int guildID);
    // The character's equipment at that address; null (and said) when none is there.
    CPropEquipment* EquipmentAt(const SPropID& id, const char* request);
    template <class T> void SendRecord(const T& record, const std::string& tail = std::string());
    // Sends the answer and applies it to our copy of the character; returns what the
    // model's notices said meanwhile (TakeModelNotices).
    template <class T> std::string SendAndApply(const T& record, const std::string& tail = std::string());
    // A new character's welcome mail, and the mails still waiting, sent at each login.
    void SendWelcomeMail();
    void SendWaitingMails();
    // The characters of that profession (0 any), best combat power first.
    std::vector<CLoopbackGameServer::SAccount*> RankedCharacters(uint16_t work);
    // A ranking answer: own place, count, entries with their place or the arena's values.
    void SendRankedList(unsigned short request, uint16_t work, bool pvpEntries);
    // The arena battle's record for both ends, with a won challenge's pay.
    void EndArenaBattle(bool won);
    // An answer the welfare desk made, with its transcript line.
    void SendAnswer(const std::string& bytes, const std::string& line);
    // The store: the character's copy's, made empty when it has none; its block; a
    // purchase's money and diamonds taken on both sides.
    CStore* Store();
    std::string StoreBlock() const;
    void Charge(uint32_t money, uint32_t diamonds);
    // The character's guild of that id when the character is its chairman (or, unless
    // chairmanOnly, its vice chairman); null (and said) otherwise.
    CGuildHall::SGuild* OfficerGuild(uint32_t guildID, bool chairmanOnly, const char* what);
    // The guild boss block sent to every member playing now.
    void SyncGuildBattle(const CGuildHall::SGuild& guild);
    // The guild boss's entry of a battle start; false while the character's guild has
    // no boss open with hit points left.
    bool WriteGuildBoss(CBufFile& tail, unsigned char& count) const;
    // What the boss lost in the battle our copy replayed, taken from the guild's boss
    // and paid to the fighter.
    void EndGuildBossBattle(const CBattle& battle);
    // The guild our copy of the character belongs to; null for none.
    CGuildHall::SGuild* CharacterGuild() const;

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
    // The state of the client's shared generator, from which a re-roll draws unseeded on
    // the client as here. A client starts it at 0; of what this server sends only an
    // equipment record read into a new item (its creation roll, then overwritten) and a
    // re-roll move it: every other outcome the client replays is seeded and put back.
    uint32_t m_nClientDraws = 0;
    // The new-player battles were asked for and are not over.
    bool m_bNewPlayerBattles = false;
    // The player the running or queued arena battle is against.
    uint32_t m_nArenaOpponent = 0;
};

template <class T> void CGameSession::SendRecord(const T& record, const std::string& tail)
{
    const std::string bytes = ServerMessage(record, tail);
    Send(bytes.data(), static_cast<int>(bytes.size()));
}

template <class T> std::string CGameSession::SendAndApply(const T& record, const std::string& tail)
{
    const std::string bytes = ServerMessage(record, tail);
    Send(bytes.data(), static_cast<int>(bytes.size()));
    TPackageCopy<T> copy(bytes.data());
    Character()->OnPackage(&copy.Get());
    return TakeModelNotices();
}
