#pragma once

#include "CommonFile/CPackageConnHandler.h"
#include "CommonFile/CReference.h"
#include "model/CProp.h"
#include "handlers/CPlayerMessageHandlers.h"
#include "protocol/CPackageCopy.h"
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
// answer to every other request of the game (the table in RequestAnswers.cpp), each one
// decided on this server's copy of the character. Lock held in every call.
class CGameSession : public CPackageConnHandler
{
public:
    CGameSession(CLoopbackGameServer* server, IConnection* c);
    ~CGameSession() override;
    // Noted in the server's wire log, then sent.
    bool Send(const void* data, int len) override;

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
    // A gift box opened and artifact fragments composed, each from a fresh seed.
    void OnOpenGiftBox(const void* package);
    void OnComposeArtifact(const void* package);
    // A request of a type without an answer (none of the protocol's): named in the
    // transcript, not answered.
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
    // The battle screens' requests: moving to a scene, a boss fight after the running
    // battle (or at once a VIP's sweep of a boss beaten before), a boss challenge
    // bought, the sky tower's next floor wave by wave and its sweep, a daily dungeon's
    // run and its attempts bought. Decided on this server's copy of the character, to
    // which each answer is applied by the client's own handler.
    void OnEnterScene(const void* package);
    void OnBossChallenge(const void* package);
    void OnBuyBossChallenge(const void* package);
    void OnTowerBattle(const void* package);
    void OnTowerSweep(const void* package);
    void OnDailyBattle(const void* package);
    void OnBuyDailyBattle(const void* package);
    // A fast battle (two hours of the scene rolled from a fresh seed), the sky tower's
    // ranking, and the new-player battles a new character fights before its idle
    // battles: begun by the server (or when the battle page asks), the next after each,
    // the first scene when the client says they are over.
    void OnFastBattle(const void* package);
    void OnTowerRanking(const void* package);
    void OnStartNewPlayerBattle(const void* package);
    void OnEndNewPlayerBattle(const void* package);
    // The store's requests: the shop refresh (free for an empty shop, else at the page's
    // price; a request without a price only asks for the offers) and the purchases of
    // one offer, of a quantity of a material and of everything on a tab, priced from
    // this server's copy of the store; a claimed amount that differs is refused.
    void OnRefreshShop(const void* package);
    void OnStoreBuySingle(const void* package);
    void OnStoreBuyCailiao(const void* package);
    void OnStoreBuyAll(const void* package);
    // A recharge of one of this server's tiers, at its price: diamonds with the bonus
    // step, VIP score and experience, the recharge welfare and the server-wide stages.
    void OnRecharge(const void* package);
    // Another recharge raised the server-wide total by the amount.
    void OnServerRecharge(uint32_t amount);
    // A new day: the daily counters reset on our copy and the client.
    void OnDateChange();
    // A chat line: a world line goes back to its sender as the server's chat message,
    // with the sender's fields from this server's copy of the character, and the
    // resident player answers it; so does a private line to the resident. Guild lines
    // are named, not delivered.
    void OnSendTextMsg(const void* package);

    // The forge's requests: a strengthening decided on this server's copy of the
    // character, whose outcome the answer carries; a decompose and a foster answered
    // with fresh seeds, each applied to our copy by the client's own handler. Each ends
    // with the result code the waiting page reads: 0 done, 1 a strengthening that
    // failed; a refused request is not carried out.
    void OnStrengthen(const void* package);
    void OnAppend(const void* package);
    void OnDecompose(const void* package);
    void OnFoster(const void* package);
    // An advance from a fresh seed, an inheritance and the cloak's next strengthening,
    // each checked with the model's rule first.
    void OnAdvance(const void* package);
    void OnInherit(const void* package);
    void OnStrengthenCloak(const void* package);
    // The result codes the waiting pages read: done, and not done (a strengthening that
    // failed, or a request refused).
    static constexpr unsigned int RESULT_DONE = 0;
    static constexpr unsigned int RESULT_FAILED = 1;
    void SendForgeResult(unsigned int code);
    // The pet and skill screens' requests: summoning and recalling a pet, the skills of
    // a skill page or of a pet, and a pet's training and its confirmation.
    void OnSummonPet(const void* package);
    void OnUnSummonPet(const void* package);
    void OnSelectSkill(const void* package);
    void OnFosterPet(const void* package);
    void OnFosterPetConfirm(const void* package);
    // A pet's star advance with its books, the advance books composed from all the
    // fragments held, an aura chosen for a pet and a pet released.
    void OnAdvancePet(const void* package);
    void OnComposeAllPetBooks(const void* package);
    void OnSelectPetAura(const void* package);
    void OnReleasePet(const void* package);

    // The character screens' requests: the amulet's next level bought for smelting
    // value, a research commissioned from level 50, and a research finished,
    // accelerated or cancelled. Decided on this server's copy of the character.
    void OnAmuletExchange(const void* package);
    void OnNewResearch(const void* package);
    void OnResearchOperation(const void* package);
    // Operations 1 (the finished research's piece into the bag) and 3 (the research
    // ended at once, once, for diamonds).
    void FinishResearch();
    void AccelerateResearch();
    // The mail, ranking and arena screens' requests: a mail's receipt (seeded) or
    // deletion, the player ranking, the arena's opponents and ranking, and a challenge,
    // fought as an arena battle against the opponent's stored character.
    void OnReceiveOrDeleteEmail(const void* package);
    void OnGetPlayerRankingList(const void* package);
    void OnOfflinePvPRankingList(const void* package);
    void OnRefreshPvPPlayer(const void* package);
    void OnStartOfflinePvP(const void* package);
    // An arena challenge bought, the arena shop refreshed and bought from for
    // reputation, and the worship of a ranked player.
    void OnBuyArenaChallenge(const void* package);
    void OnRefreshArenaShop(const void* package);
    void OnArenaShopBuy(const void* package);
    void OnWorship(const void* package);
    // The guild screens' requests: the guild list, joining from the list or from a
    // search, the character's guild by id, a guild by name, the daily sign-in, founding a
    // guild, leaving it and the chairman's dissolving it. Decided on the server's guild hall and this server's copy of the
    // character, to which each answer is applied by the client's own handler.
    void OnGuildList(const void* package);
    void OnJoinGuild(const void* package);
    void OnGuildByID(const void* package);
    void OnGuildSearch(const void* package);
    void OnGuildSign(const void* package);
    void OnFoundGuild(const void* package);
    void OnQuitGuild(const void* package);
    void OnDissolveGuild(const void* package);
    // The officers' requests, checked against the member's rank: a vice-chairman
    // appointed and fired, the chairmanship handed over, the minimum combat power set;
    // and the guild ranking.
    void OnAppointViceChairman(const void* package);
    void OnFireViceChairman(const void* package);
    void OnTransferGuild(const void* package);
    void OnSetMinCombatPower(const void* package);
    void OnGuildRanking(const void* package);
    // The guild boss: opened by an officer, joined by a member (a battle the client
    // replays, fought when the running one ends), and its buff bought.
    void OnCreateGuildBattle(const void* package);
    void OnJoinGuildBattle(const void* package);
    void OnBuyGuildBattleBuff(const void* package);
    // The guild shop: the offer (stocked for free when empty), a paid refresh at this
    // server's price for the day and a purchase at the offer's price, for contribution.
    void OnGuildShopRefresh(const void* package);
    void OnGuildShopBuy(const void* package);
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
    void RaiseLevel(const void* package, const char* what, const SLevelRule& rule);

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
    // The details answer for the character of that account, or a refusal for none.
    void SendPlayerInfo(unsigned short request, CLoopbackGameServer::SAccount* target);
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
