#pragma once

#include "CommonFile/CReference.h"
#include "CommonFile/TClassTrigger1.h"
#include "app/CGameClient.h"
#include "program/CScreenNames.h"
#include "uikit/CPropIcon.h"
#include "battle/CBattle.h"
#include "engine/TRetained.h"
#include "model/CPropPet.h"
#include "model/EChannel.h"
#include "uikit/RichTextMarkup.h"

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class CPlayer;
class CRonglianPage;
class CSceneNode;
class CUIFrame;
class CWorldScene;

// What a player would see, as text lines:
//   screen: NAME               the screen on top changed (names: CScreenNames)
//   tab: N NAME                the main screen's page changed ("page: PATH" for a page
//                              without a tab)
//   dialog NAME: TEXTS         a dialog opened (reconnect, prompt, buy, away: the summary
//                              of battles not watched) with its texts, again when filled
//                              anew; "dialog SCREEN PATH: TEXTS" for a new-player guide
//                              inside a screen
//   notice: / battle: TEXT     every notice and battle-log line, markup stripped
//   battle end: winner camp N  the winner of each battle the client replayed, so a run
//                              can be compared with the server's own replays
//   fast battles today: N      the fast battles of the day, when first known and changed
//   combat power: N            the character's combat power, when it first shows and
//                              whenever it changes
//   scene: NAME                the world scene the character entered
//   prize: NAME / prizes: NAMES  the prizes the prayer page reveals
//   achievement title: NAME    the title the achievement page shows
//   friends: NAMES             the names the friends list shows while it is open
//                              ("nobody" for none)
//   chat: LINE                 every line a chat view shows, as it reads there
//   chat targets: NAMES        the names the chat target chooser's shown tab lists
//                              while it is open ("nobody" for none)
//   forge PAGE: ITEMS          the pieces the forge window's decompose, strengthen or
//                              advance page shows while open ("nothing" for none), a
//                              strengthened piece with its level, the cloak with its
//                              level and experience, "made ITEM" for an advance's piece
//   forge PAGE: answered[, succeeded / failed]  the server's result for a forge page's
//                              request came, with its outcome when its code came too
//   mails: TITLES, rank board: NAMES, arena opponents: NAMES, arena ranking: NAMES,
//   tower ranking: NAME floor N, ..., guilds: NAMES, guild members: NAMES  the same
//                              for the mailbox, the ranking board, the arena's opponents
//                              and ranking tabs, the sky tower's ranking, the guild list
//                              and the guild's member management
//   pet summoned: NAME / pet recalled: NAME  the pet at the character's side changed
//   page: SCREEN NAME          a panel or dialog opened on a shown screen (NAME is its
//                              step below the screen's root)
//   profession: N NAME         the profession the character creation shows
//   pet training: PET proposed VALUES / refused, code N / kept VALUES
//                              the training panel's proposal, the server's refusal and
//                              the proposal kept
//   skill slots: page 0: NAMES; page 1: ...; page 2: ...   after a skill choice
//   pet skill slots, PET: NAMES  after a pet's skill choice
//   guild ranks: NAME RANK, ...  the positions the member management shows
//   store dialog: ITEM, quantity N, price P diamonds  the store's quantity dialog
//   connecting to / connected to / connect to ... failed: REASON / connection to ... lost
// The latest lines are also kept, so the script can wait for one. Control characters
// of outside texts are printed as spaces.
class CTranscript
{
public:
    // Lines kept for the script's waits.
    static constexpr size_t KEPT_LINES = 4096;

    explicit CTranscript(std::ostream& out);

    // The visible text of markup, after prefix.
    static std::string PlainText(const char* markup, const char* prefix = "");

    // After each frame and each action.
    void Observe();
    void OnLine(EChannel channel, const char* markup);
    void OnConnectEvent(
        CGameClient::EConnectEvent event, const std::string& where, const std::string& reason);
    // Every line begins with one of LineKinds (checked in debug builds).
    void Print(std::string line);
    // How each kind of line begins ("screen: ", "> ", "end"), for the README's check.
    static const std::vector<std::string>& LineKinds();

    // Whether a line from number `from` on contains text; from moves past the lines
    // looked at. Line numbers count every line printed.
    bool FindLine(size_t& from, const std::string& text) const;
    size_t GetLineCount() const { return m_nPrinted; }

private:
    // Appends the visible text of markup to text, parsed by parser.
    static void AppendPlainText(CRichTextParser& parser, const char* markup, std::string& text);
    // Writes a line and keeps it, its control characters turned into spaces in place.
    void Show(std::string& line);
    // Reports the winners of the battles begun, in order, as each is decided.
    void ReportBattleEnd();
    void ReportScreen();
    void ReportPage();
    void ReportDialogs();
    void ReportCombatPower();
    // The fast battles of the day, so a run sees a new day reset them.
    void ReportFastBattles();
    void ReportScene();
    // The prayer page's prizes once revealed, and the achievement page's title as shown.
    void ReportPrizes();
    void ReportTitle();
    // The names the friends list shows while it is open.
    void ReportFriends();
    // The lines the chat views show, each once, and the chooser's names while it is open.
    void ReportChat();
    void ReportChatTargets();
    // "what names" ("nobody" for none) when it differs from last, which keeps it.
    void PrintNames(const char* what, const std::string& names, std::string& last, const char* none = "nobody");
    // The same while its list is shown; a hidden list forgets what it printed.
    void PrintShown(
        bool shown, const char* what, const std::string& names, std::string& last, const char* none = "nobody");
    // The pieces the forge window's decompose, strengthen or advance page shows while open.
    void ReportForge();
    // The tree's, the labels' and the frames' change counts: a look that reads only nodes,
    // label texts and which screens exist finds the same while they stay.
    using SWidgetChanges = std::tuple<unsigned long long, unsigned long long, unsigned long long>;
    static SWidgetChanges WidgetChanges();
    // The mailbox's titles, the ranking board's names, the arena's opponents and the sky
    // tower's ranking while each is shown.
    void ReportSocialLists();
    // The guild list's guilds and the member management's members while each is shown.
    void ReportGuildLists();
    // The summoned pet, when it changed for the same player.
    void ReportPet();
    // Keeps the result and skill triggers on the current player; the code the result
    // trigger takes while a forge page waits is the outcome ReportForge adds to that
    // page's answer.
    void WatchPlayer();
    void OnResult(unsigned int code);
    // The panels of each shown screen that were hidden at the last look.
    void ReportPanels();

    // What the reports read that no change count covers, with those counts: while it
    // stays, every report finds what it found at the last look, but for the typed text
    // of the store's quantity dialog and the forge window's pages, so a frame with
    // nothing new looks no further while neither shows.
    struct SLook
    {
        unsigned long long nTree = ~0ull;
        unsigned long long nTexts = 0;
        unsigned long long nFrames = 0;
        unsigned long long nProps = 0;
        unsigned long long nTrainings = 0;
        unsigned long long nChatLines = 0;
        unsigned long long nAwaySummaries = 0;
        const CPlayer* pPlayer = nullptr;
        unsigned long long nCombatPower = 0;
        const CWorldScene* pScene = nullptr;
        const CPropPet* pPet = nullptr;
        const CUIFrame* pPage = nullptr;
        const CPropIcon* pPrize = nullptr;
        const CPropIcon* pPrizeTen = nullptr;
        const CRonglianPage* pForgeAwaiting = nullptr;
        long nProfession = -1;
        unsigned short nSceneId = 0;
        int nFastBattles = -1;
        uint8_t nPromptKind = 0;
        unsigned nArenaTab = 0;
        bool bResultWatched = false;
        bool bForgeShown = false;
    };
    // Takes the look of now into m_Look, value by value, each as the report that reads
    // it reads it (compared where it is read, with no look built and compared whole, as
    // this runs after every frame); whether any differs from the last look.
    bool LookAgain();

    // What fills a dialog again while it stays open: the prompt's kind, the away panel's
    // count of summaries shown.
    enum ERefill : uint8_t
    {
        REFILL_NONE,
        REFILL_PROMPT_KIND,
        REFILL_AWAY_SHOWN,
    };
    struct SDialog
    {
        const char* Name;
        ERefill Refill;
        int Index = CScreenNames::IndexOf(Name);
        bool Shown = false;
        unsigned long long Fill = 0;
    };
    // The profession the character creation shows.
    void ReportProfession();
    // The pet training panel's proposal, its refusal and the proposal kept, each once.
    void ReportPetTraining();
    // The store's quantity dialog: the material, the quantity and the diamonds it costs.
    void ReportStoreDialog();
    // The slots of the skill pages, or of a pet, after a skill choice.
    void OnSkillPages(CPlayer* player);
    void OnPetSkills(CPropPet* pet);

    std::ostream& m_Out;
    // A battle the player began: kept from its start, so one that begins and ends
    // within a single frame (several answers read at once) is still reported.
    void OnBattleBegin(CBattle* battle);
    // Every battle begun and not yet reported, in the order they began.
    std::deque<CReference<CBattle>> m_Battles;
    // The latest battle taken in, held so its address is not another's.
    CReference<CBattle> m_pLastBegun;
    TClassTrigger1<CTranscript, CBattle*> m_trgBattleBegin;
    // One of the set's names, compared as a pointer.
    const char* m_pScreen = "";
    const CUIFrame* m_pPage = nullptr;
    SDialog m_Dialogs[4] = { { "reconnect", REFILL_NONE }, { "prompt", REFILL_PROMPT_KIND },
        { "buy", REFILL_NONE }, { "away", REFILL_AWAY_SHOWN } };
    // The tree's and the frames' change counts, the prompt's kind and the away panel's
    // summaries at the last look.
    std::tuple<unsigned long long, unsigned long long, uint8_t, unsigned long long> m_DialogsLook { ~0ull, 0, 0,
        0 };
    // The profession last printed while the creation showed; -1 while it does not.
    long m_nProfession = -1;
    // The training outcomes seen.
    unsigned long long m_nPetTrainingSeen = 0;
    std::string m_strStoreDialog;
    // Whether the quantity dialog showed at the last look of the widgets' change counts:
    // while it does, its field is read each look (typing changes no count).
    SWidgetChanges m_StoreDialogLook { ~0ull, 0, 0 };
    bool m_bStoreDialogShown = false;
    TClassTrigger1<CTranscript, CPlayer*> m_trgSkillPages { this, &CTranscript::OnSkillPages };
    TClassTrigger1<CTranscript, CPropPet*> m_trgPetSkills { this, &CTranscript::OnPetSkills };
    // The combat power last written; none before a character exists.
    long long m_nCombatPower = -1;
    int m_nFastBattles = -1;
    // The scene last written; none before the character stands in one.
    std::string m_strScene;
    // The scene and its id at the last look; compared only, never followed.
    std::pair<const CWorldScene*, unsigned short> m_SceneLook { nullptr, 0 };
    TRetained<CPropIcon> m_pPrize;
    TRetained<CPropIcon> m_pPrizeTen;
    std::string m_strTitle;
    std::string m_strFriends;
    // The widgets' change counts at the last look at the title and at the friends list.
    SWidgetChanges m_TitleLook { ~0ull, 0, 0 };
    SWidgetChanges m_FriendsLook { ~0ull, 0, 0 };
    size_t m_nChatSeen[3] = {};
    std::string m_strChatTargets;
    SWidgetChanges m_ChatTargetsLook { ~0ull, 0, 0 };
    // The battle page's chat lines given and the frames' change count at the last look.
    std::pair<unsigned long long, unsigned long long> m_ChatLook { ~0ull, 0 };
    std::string m_strForge;
    // What the forge window's line reads, at the last look while the window was shown.
    struct SForgeLook
    {
        SWidgetChanges Widgets { ~0ull, 0, 0 };
        unsigned long long nIcons = 0;
        uint8_t nPage = 0;
        unsigned nStrengthenLevel = 0;
        unsigned nCloakLevel = 0;
        uint32_t nCloakExp = 0;
        const CPlayer* pPlayer = nullptr;
        bool operator==(const SForgeLook& o) const
        {
            return Widgets == o.Widgets && nIcons == o.nIcons && nPage == o.nPage
                && nStrengthenLevel == o.nStrengthenLevel && nCloakLevel == o.nCloakLevel
                && nCloakExp == o.nCloakExp && pPlayer == o.pPlayer;
        }
    };
    SForgeLook m_ForgeLook;
    // The forge pages that waited for a result at the last look.
    uint8_t m_nForgeAwaiting = 0;
    std::string m_strMails;
    // The waiting page and the frames' change count those pages were found with.
    std::pair<const CRonglianPage*, unsigned long long> m_ForgeAwaitingLook { nullptr, 0 };
    std::string m_strRankBoard;
    std::string m_strOpponents;
    std::string m_strArenaRanks;
    std::string m_strTowerRanks;
    // The widgets' change counts and the arena's tab at the last look at the mails'
    // titles and the board's, the arena's and the sky tower's names.
    std::pair<SWidgetChanges, unsigned> m_RankListsLook { { ~0ull, 0, 0 }, 0 };
    std::string m_strGuilds;
    std::string m_strMembers;
    std::string m_strRanks;
    SWidgetChanges m_GuildListsLook { ~0ull, 0, 0 };
    // The player and pet last looked at; compared only, never followed.
    const CPlayer* m_pPetOwner = nullptr;
    CReference<CPropPet> m_pPet;
    TClassTrigger1<CTranscript, unsigned int> m_trgResult { this, &CTranscript::OnResult };
    const CPlayer* m_pResultOwner = nullptr;
    // The result code that came while a forge page waited, until its answer is printed.
    bool m_bForgeResult = false;
    unsigned int m_nForgeResult = 0;
    // Per screen of the set, its root's children and their visibility at the last look
    // while it was shown; empty while it is not.
    std::vector<std::vector<std::pair<const CSceneNode*, bool>>> m_Panels;
    // The scene tree's change count at that look (CSceneNode::GetTreeChanges).
    unsigned long long m_nPanelsLookedAt = ~0ull;
    // At the last look that went through the reports.
    SLook m_Look;
    // The notice and battle lines' markup is parsed, and their text built, in buffers
    // kept from line to line.
    CRichTextParser m_Parser;
    std::string m_strLine;
    // The kept lines, line n at n % KEPT_LINES once that many have been printed: a line
    // kept takes the storage of the one it replaces.
    std::vector<std::string> m_Lines;
    size_t m_nPrinted = 0;
};
