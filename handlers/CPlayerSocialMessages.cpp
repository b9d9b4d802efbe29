// Relation list answers and chat lines.
#include "model/CPlayer.h"
#include "handlers/CPlayerMessageHandlers.h"

#include "CommonFile/CBufReader.h"
#include "data/LocalTime.h"
#include "model/CSocial.h"
#include "model/ChatMarkup.h"
#include "model/Notice.h"
#include "protocol/ChatMessages.h"
#include "protocol/MessageTail.h"
#include "protocol/SocialMessages.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/InformationBox.h"
#include "ui/social/BlackList.h"
#include "ui/social/DeletePanel.h"
#include "ui/social/FriendsList.h"
#include "ui/social/VengeanceList.h"

namespace {

// Both lists are redrawn together because adding a player to one of them takes that player out of
// the other. A list whose screen does not exist is skipped; the model already holds the change.
void RefreshFriendsAndBlacklist(const CSocial& social)
{
    if (FriendsList* friends = FriendsList::Inst())
        friends->Refresh(social.GetFriendList());
    if (BlackList* black = BlackList::Inst())
        black->Refresh(social.GetBlacklist());
}

void RefreshVengeance(const CSocial& social)
{
    if (VengeanceList* list = VengeanceList::Inst())
        list->Refresh(social.GetVengeanceList());
}

void HideDeletePanel()
{
    if (DeletePanel* panel = DeletePanel::Inst())
        panel->SetVisible(false);
}

} // namespace

// The answer says which list it carries, and that value picks both the list to refill and the
// screen to redraw. A refused request returns before the tail is read, so the old lists stay.
template <> void CPlayer::OnPackage(const CS2C_GetRelationPlayers* record)
{
    const CS2C_GetRelationPlayers& msg = *record;
    if (msg.m_nOk != 1) {
        WriteNotice("Requset_failure");
        return;
    }
    CBufReader tail = GetMessageTail(msg);
    // Only the answered list is refilled: the others stay as their own answers left them.
    if (!m_pSocial)
        m_pSocial = new CSocial(tail, msg.m_nRelation);
    else
        m_pSocial->RefreshList(tail, msg.m_nRelation);
    switch (msg.m_nRelation) {
    case CSocial::BLACKLIST:
        if (BlackList* black = BlackList::Inst())
            black->Refresh(m_pSocial->GetBlacklist());
        break;
    case CSocial::VENGEANCE:
        RefreshVengeance(*m_pSocial);
        break;
    case CSocial::FRIENDS:
        // The requester value decides who sees a friends answer: 1 redraws the friends screen, 2
        // the information box. With another value the model is still updated, but nothing is
        // redrawn.
        if (msg.m_nRequester == 1) {
            if (FriendsList* friends = FriendsList::Inst())
                friends->Refresh(m_pSocial->GetFriendList());
        } else if (msg.m_nRequester == 2) {
            if (InformationBox* box = InformationBox::Inst())
                box->RefreshPerson(m_pSocial->GetFriendList(), 0);
        }
        break;
    default:
        break;
    }
}

// The result is matched with the addition noted when the request was made, since that entry
// supplies the player to store.
template <> void CPlayer::OnPackage(const CS2C_AddRelationPlayer* record)
{
    const CS2C_AddRelationPlayer& msg = *record;
    const uint8_t type = msg.m_nRelation;
    SPlayerInfoData player;
    // Taken before the result is checked, so a refused request also claims its entry and does not
    // leave it for a later answer of the same type.
    bool pending = m_pSocial && m_pSocial->TakePendingAddition(type, player);
    if (msg.m_nOk != 1) {
        WriteNotice("Requset_failure");
        return;
    }
    // This check also guards the switch below: its default case stands for VENGEANCE and must not
    // receive a value outside the range.
    if (type < CSocial::FRIENDS || type > CSocial::VENGEANCE)
        return;
    if (!pending) {
        // Added on the server, but nobody here knows whom: ask for the list again.
        WriteNotice("Requset_failure");
        // Requester 1 makes a friends answer redraw the friends screen. The answer also creates
        // m_pSocial if it is still null.
        CC2S_GetRelationPlayers request;
        request.m_nRelation = type;
        request.m_nRequester = 1;
        Send(request);
        return;
    }
    // From here pending is true, which implies that m_pSocial is set, so the cases use it without
    // a test.
    player.m_nZhanli = 0;
    switch (type) {
    case CSocial::FRIENDS:
        // Leaving the blacklist comes first, so that nobody ends up both friend and blacklisted;
        // the BLACKLIST case does the reverse.
        CSocial::RemoveAll(*m_pSocial->GetList(CSocial::BLACKLIST), player.m_nPlayerID);
        m_pSocial->AddFriendList(player);
        RefreshFriendsAndBlacklist(*m_pSocial);
        WriteNotice("Add_successfully");
        break;
    case CSocial::BLACKLIST:
        CSocial::RemoveAll(*m_pSocial->GetList(CSocial::FRIENDS), player.m_nPlayerID);
        m_pSocial->AddBlacklist(player);
        RefreshFriendsAndBlacklist(*m_pSocial);
        WriteNotice("Add_successfully");
        break;
    default:
        m_pSocial->AddVengeanceList(player);
        RefreshVengeance(*m_pSocial);
        break;
    }
}

template <> void CPlayer::OnPackage(const CS2C_DeleteRelationPlayer* record)
{
    const CS2C_DeleteRelationPlayer& msg = *record;
    if (msg.m_nOk != 1) {
        WriteNotice("Requset_failure");
        return;
    }
    // Without lists there is nothing to remove, and the answer passes without a notice.
    if (!m_pSocial)
        return;
    const int id = static_cast<int>(msg.m_nPlayerID);
    switch (msg.m_nRelation) {
    case CSocial::FRIENDS:
        m_pSocial->RemoveFriendList(id);
        if (FriendsList* friends = FriendsList::Inst())
            friends->Refresh(m_pSocial->GetFriendList());
        HideDeletePanel();
        WriteNotice("Delete_successfully");
        break;
    case CSocial::BLACKLIST:
        m_pSocial->RemoveBlacklist(id);
        if (BlackList* black = BlackList::Inst())
            black->Refresh(m_pSocial->GetBlacklist());
        HideDeletePanel();
        WriteNotice("Delete_successfully");
        break;
    // Unlike the other two lists, this one changes without a success notice and leaves the delete
    // panel as it is.
    case CSocial::VENGEANCE:
        m_pSocial->RemoveVengeanceList(id);
        RefreshVengeance(*m_pSocial);
        break;
    default:
        break;
    }
}

template <> void CPlayer::OnPackage(const CS2C_SendTextMsg* record)
{
    const CS2C_SendTextMsg& msg = *record;
    CBufReader tail = GetMessageTail(msg);
    std::string text;
    tail.Read(text);
    std::string name;
    std::string message;
    // Name and message arrive as one string; the name length in the message tells where to divide
    // it.
    SplitChatText(text, msg.m_nNameLength, name, message);
    const std::string line = BuildChatLine(msg.m_nChannel, GetLocalTime(), name, message);

    SPlayerInfoData sender;
    sender.m_nPlayerID = msg.m_nPlayerID;
    sender.m_nWorkID = msg.m_nWorkID;
    sender.m_strName = name;
    sender.m_nLevel = msg.m_nLevel;
    InformationBox* box = InformationBox::Inst();
    if (msg.m_nChannel == 3 && box) {
        box->AddWorldItem(sender);
        box->RefreshWorld();
    } else if (msg.m_nChannel == 1 && box) {
        // Static so that the reference below has an empty list to bind to, without a copy, when
        // there is no m_pSocial.
        static const std::vector<SPlayerInfoData> s_NoFriends;
        const std::vector<SPlayerInfoData>& friends = m_pSocial ? m_pSocial->GetFriendList() : s_NoFriends;
        // Friends reach the box through the list passed to RefreshPerson, so only a sender outside
        // it is added separately. Without m_pSocial every sender counts as such.
        if (!m_pSocial || !m_pSocial->IsFriend(sender.m_nPlayerID))
            box->AddPrivateObject(sender);
        box->RefreshPerson(friends, sender.m_nPlayerID);
    }
    // Checked only now, so the information box is updated even when there is no battle page.
    CBattlePage* page = CBattlePage::Inst();
    if (!page)
        return;
    // The player's own lines are shown too but set off no marker. Channels 1 to 3 use markers 0 to
    // 2, so channel 3 lights marker 2.
    page->ShowContext(line, msg.m_nChannel);
    // Only the three chat channels have a marker.
    if (msg.m_nPlayerID != m_nPlayerID && msg.m_nChannel >= 1 && msg.m_nChannel <= 3)
        page->NewMsgFx(msg.m_nChannel - 1);
}
