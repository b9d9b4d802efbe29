// The generic answer: the list requests and the player and guild actions without an
// answer of their own, and the home page's notice push.
#include "model/CPlayer.h"
#include "handlers/CPlayerMessageHandlers.h"

#include "CommonFile/CBufReader.h"
#include "app/CGame.h"
#include "app/CMainPanel.h"
#include "battle/CPlayerCharacter.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "model/CConsortia.h"
#include "model/ChatMarkup.h"
#include "model/Notice.h"
#include "protocol/ConsortiaRankingData.h"
#include "protocol/GenericMessages.h"
#include "protocol/GuildMessages.h"
#include "protocol/MessageTail.h"
#include "protocol/PlayerPvPRankingData.h"
#include "protocol/ReadCountedList.h"
#include "ui/home/CHomePage.h"
#include "ui/social/CConsortiaList.h"
#include "ui/social/CConsortiaManage.h"
#include "ui/social/CConsortiaPage.h"
#include "ui/social/CConsortiaRanking.h"
#include "ui/social/CEndConsortia.h"
#include "ui/social/COfflinePvPPanel.h"
#include "ui/social/CQueryConsortia.h"
#include "ui/social/CQuitConsortia.h"
#include "ui/social/CRankingPanel.h"
#include "ui/social/ConsortiaInformation.h"
#include "ui/social/OtherPlayerInfoPanel.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Request types in the request number space.
enum ERequestAnswered : unsigned short
{
    REQUEST_START_PVP = 45,
    REQUEST_REFRESH_PVP_PLAYERS = 46,
    REQUEST_PVP_RANKING = 47,
    REQUEST_PLAYER_RANKING = 58,
    PUSH_HOME_NOTICE = 59,
    REQUEST_PLAYER_BY_ID = 64,
    REQUEST_PLAYER_BY_NAME = 65,
    // IsAction covers the whole span from here to REQUEST_QUERY_BY_ID, 67 to 75, so a new list
    // request numbered inside it would be treated as an action.
    REQUEST_JOIN = 67,
    REQUEST_JOIN_2 = 68,
    REQUEST_QUIT = 69,
    REQUEST_APPOINT_VICE = 70,
    REQUEST_FIRE_VICE = 71,
    REQUEST_DISSOLVE = 72,
    REQUEST_TRANSFER = 73,
    REQUEST_QUERY = 74,
    REQUEST_QUERY_BY_ID = 75,
    REQUEST_GUILD_RANKING = 76,
    REQUEST_GUILD_RANKING_LIST = 77
};

// Lists answer with whatever they have, so a refusal without a text still shows its
// (possibly empty) list; an action is applied only when the server says it was done.
bool IsAction(unsigned short request)
{
    // For example, 45 and 70 are actions, while 47 and 76 are lists.
    return request == REQUEST_START_PVP || (request >= REQUEST_JOIN && request <= REQUEST_QUERY_BY_ID);
}

// Call this after changing the guild, since the window is redrawn from the guild's current player
// list.
void CloseMemberWindow(CConsortia& guild)
{
    if (CConsortiaManage* manage = CConsortiaManage::Inst()) {
        manage->OnpMemberNodeClose();
        manage->Refresh(guild.GetPlayerList());
    }
}

} // namespace

// Handles refusals first and then sends the body to the branch for its request type. Each branch
// reads the body front to back, so its reads must keep the order in which the message was written.
template <> void CPlayer::OnPackage(const CS2C_ResponseMsg* msg)
{
    const unsigned short request = msg->m_nRequestType;
    // The order of these tests decides which text is shown. A failed guild query or player lookup
    // has a fixed notice that wins over m_nTextID, then comes the server's own text, then the
    // general failure for actions. A refused 70 without a text stops at that last notice, while a
    // refused 47 without one goes on to the switch.
    if (msg->m_nOk != 1) {
        if (request == REQUEST_QUERY) {
            WriteNotice("guild_find_non-guild");
            return;
        }
        if (request == REQUEST_PLAYER_BY_ID || request == REQUEST_PLAYER_BY_NAME) {
            WriteNotice("There_is_no_this_player");
            return;
        }
        if (msg->m_nTextID != 0) {
            CGame::Inst()->Log(CHANNEL_NOTICE) << CDictionary::Inst().GetValueByID(msg->m_nTextID) << '\n';
            return;
        }
        if (IsAction(request)) {
            WriteNotice("Requset_failure");
            return;
        }
    }

    CBufReader body = GetMessageTail(*msg);
    switch (request) {
    case REQUEST_START_PVP:
        OnStartOfflinePvPAnswer(body);
        break;
    case REQUEST_REFRESH_PVP_PLAYERS:
        InitPvPPlayerList(body);
        // The refresh is counted whether or not the arena panel exists.
        ++m_nPvPRefreshCount;
        if (COfflinePvPPanel* arena = COfflinePvPPanel::Inst())
            arena->Refresh(m_vecOfflinePvPPlayers);
        break;
    case REQUEST_PVP_RANKING: {
        // The player's own rank stands before the counted list and must be read first, even when
        // no panel will show it.
        const unsigned int ownRank = body.Read<uint32_t>();
        std::vector<PlayerPvPRankingData> entries;
        ReadCountedList<uint16_t>(body, entries);
        std::vector<PlayerRankingData> list;
        for (size_t i = 0; i < entries.size(); ++i) {
            PlayerRankingData row;
            // Assigning through the base reference copies just the SPlayerInfoData part of the
            // entry. The rank is then taken from the position in the list, so the entry at index 0
            // gets rank 1.
            static_cast<SPlayerInfoData&>(row) = entries[i];
            row.m_nRanking = static_cast<unsigned int>(i + 1);
            list.push_back(row);
        }
        if (COfflinePvPPanel* arena = COfflinePvPPanel::Inst())
            arena->RefreshRank(static_cast<unsigned short>(ownRank), list);
        break;
    }
    case REQUEST_PLAYER_RANKING: {
        const unsigned int ownRank = body.Read<uint32_t>();
        std::vector<PlayerRankingData> list;
        // These rows are passed on as read, with no rank worked out from their position.
        ReadCountedList<uint16_t>(body, list);
        if (CRankingPanel* ranking = CRankingPanel::Inst())
            ranking->Refresh(static_cast<unsigned short>(ownRank), list);
        break;
    }
    case PUSH_HOME_NOTICE: {
        std::string text;
        body.Read(text);
        CHomePage::TextChange(text);
        break;
    }
    case REQUEST_PLAYER_BY_ID:
    case REQUEST_PLAYER_BY_NAME:
        // The panel owns the player it shows; without a panel nothing is read.
        if (OtherPlayerInfoPanel* panel = OtherPlayerInfoPanel::Inst()) {
            // The unique_ptr frees the new player if its details cannot be used; release() hands
            // it to the panel only on success. An empty body is caught before InitPlayerInfo is
            // tried.
            auto other = std::make_unique<CPlayer>(nullptr);
            // Details that do not make a character are no player to show.
            if (body.GetBytesLeft() > 0 && other->InitPlayerInfo(body))
                panel->Show(other.release());
            else
                WriteNotice("There_is_no_this_player");
        }
        break;
    case REQUEST_JOIN:
    case REQUEST_JOIN_2:
        // Both join requests load the guild in the same way; the flag only selects which screens
        // are closed.
        OnJoinConsortiaAnswer(body, request == REQUEST_JOIN_2);
        break;
    case REQUEST_QUIT:
    case REQUEST_DISSOLVE:
        OnLeaveConsortiaAnswer(request == REQUEST_DISSOLVE);
        break;
    case REQUEST_APPOINT_VICE:
        OnAppointViceChairmanAnswer();
        break;
    case REQUEST_FIRE_VICE:
        if (m_pConsortia) {
            // An id of 0 leaves the guild without a vice chairman. It is set before
            // CloseMemberWindow so that the redrawn list reflects it.
            m_pConsortia->ModifyViceChairmanID(0);
            CloseMemberWindow(*m_pConsortia);
        }
        break;
    case REQUEST_TRANSFER:
        // After this call m_pConsortia is set, which is why its player list can be used below
        // without a null test.
        InitConsortiaInfo(body);
        if (CConsortiaManage* manage = CConsortiaManage::Inst()) {
            manage->OnpMemberNodeClose();
            manage->Refresh(m_pConsortia->GetPlayerList());
            manage->OnShowPage();
        }
        break;
    case REQUEST_QUERY:
        if (CQueryConsortia* query = CQueryConsortia::Inst())
            query->OnQuerySucceedPage(body);
        break;
    case REQUEST_QUERY_BY_ID:
        // Only the guild object is loaded or refreshed here; unlike the join answer, this branch
        // does not change the player's guild id.
        InitConsortiaInfo(body);
        if (CConsortiaPage* home = CConsortiaPage::Inst())
            home->ShowConsortia();
        break;
    case REQUEST_GUILD_RANKING:
    case REQUEST_GUILD_RANKING_LIST: {
        std::vector<ConsortiaRankingData> list;
        ReadCountedList<uint16_t>(body, list);
        // Both requests carry the same list layout and differ only in the screen that receives it.
        if (request == REQUEST_GUILD_RANKING) {
            if (CConsortiaList* guilds = CConsortiaList::Inst())
                guilds->Refresh(list);
        } else if (CConsortiaRanking* ranking = CConsortiaRanking::Inst()) {
            ranking->Refresh(list);
        }
        break;
    }
    default:
        break;
    }
}

// Reads a flag byte and then the opponent's character, in that order.
void CPlayer::OnStartOfflinePvPAnswer(IBufReader& body)
{
    // A nonzero flag means this battle uses up a challenge: the remaining count drops by one and
    // the spent material is reported. With 0 both are left alone.
    if (body.Read<uint8_t>() != 0) {
        --m_nOfflinePvPChallengeCount;
        WriteConsumedProp(CFormula::Inst().GetPvPMaterial());
    }
    CReference<CPlayerCharacter> opponent(new CPlayerCharacter());
    opponent->UnPack(body);
    SetOfflinePvPTarget(opponent);
    // The opponent's name is escaped so that markup characters in it show as plain text in the
    // log.
    CGame::Inst()->Log(CHANNEL_NOTICE) << CDictionary::Inst().GetValueByKey("battle_waitting_nextbattle")
                                       << EscapeMarkupText(opponent->GetName()) << '\n';
}

// Loads the guild first, which guarantees m_pConsortia for the id read on the next line. The
// screens used for joining are closed before the guild page opens.
void CPlayer::OnJoinConsortiaAnswer(IBufReader& body, bool fromList)
{
    InitConsortiaInfo(body);
    ModifyConsortiaID(m_pConsortia->GetConsortiaID());
    if (fromList) {
        if (CConsortiaList* guilds = CConsortiaList::Inst()) {
            guilds->ShowNodeClose();
            guilds->OnCloseShow();
        }
    } else {
        if (ConsortiaInformation* info = ConsortiaInformation::Inst())
            info->OnCloseShow();
        if (CQueryConsortia* query = CQueryConsortia::Inst())
            query->OnCloseShow();
        if (CConsortiaList* guilds = CConsortiaList::Inst())
            guilds->OnCloseShow();
    }
    if (CConsortiaPage* home = CConsortiaPage::Inst())
        home->ShowConsortia();
}

// Clears the guild and its id directly instead of through ModifyConsortiaID. The confirmation
// window that was used is closed next, then the management page, and the main panel goes to page
// 0.
void CPlayer::OnLeaveConsortiaAnswer(bool dissolved)
{
    m_pConsortia = nullptr;
    m_nConsortiaID = 0;
    if (dissolved) {
        if (CEndConsortia* confirm = CEndConsortia::Inst())
            confirm->DissolvePageClose();
    } else if (CQuitConsortia* confirm = CQuitConsortia::Inst()) {
        confirm->OnCancelQuit();
    }
    if (CConsortiaManage* manage = CConsortiaManage::Inst())
        manage->OnCancelClose();
    if (CMainPanel* main = CMainPanel::Inst())
        main->SetPage(0);
}

void CPlayer::OnAppointViceChairmanAnswer()
{
    // The answer does not name the member, so the id comes from the guild's pending request. A
    // result of 0 covers both no guild and nothing pending.
    const unsigned int member = m_pConsortia ? m_pConsortia->TakePendingViceChairman() : 0;
    if (member == 0) {
        // Nobody to appoint is known here: the guild is asked for again instead.
        WriteNotice("Requset_failure");
        // Without a guild id there is nothing to ask for, so only the notice is shown.
        if (m_nConsortiaID != 0) {
            CC2S_QueryConsortiaByID query;
            query.m_nConsortiaID = m_nConsortiaID;
            Send(query);
        }
        return;
    }
    // A nonzero member can only have come from m_pConsortia, so the pointer needs no further test
    // here.
    m_pConsortia->ModifyViceChairmanID(static_cast<int>(member));
    CloseMemberWindow(*m_pConsortia);
}
