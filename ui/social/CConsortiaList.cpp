/*
 * Lists guilds and leads the player from a pick to a join request. OnShowPage sends the ranking
 * request, and Refresh turns the answer into rows. OnItemSelected passes a click to m_Rows, and
 * ConsortiaTeaty then fills the summary labels from the pick. OnJoin opens the confirmation popup,
 * whose confirm button runs OnJoinPage, where the conditions are checked before anything is sent.
 * The pick held in m_Rows is what these later steps share, and each of them has to cope with there
 * being none.
 */
#include "ui/social/CConsortiaList.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "data/CFormula.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/Notice.h"
#include "protocol/GuildMessages.h"
#include "ui/social/CConsortiaPanelItem.h"
#include "ui/social/CEstablishConsortia.h"
#include "ui/social/CQueryConsortia.h"

#include <algorithm>

namespace {

const char* const PANEL = "Image_1:Image_15:Image_10";
const char* const SUMMARY = "Image_1:Image_15:Image_10:Image_9:Image_8";

} // namespace

CConsortiaList::CConsortiaList(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CConsortiaList::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    // Both dialogs live inside the list, hidden until its buttons open them.
    new CEstablishConsortia(m_pLoadContext, root);
    // Neither pointer is kept, because OnEstablish and OnQuery reach the dialogs through Inst().
    new CQueryConsortia(m_pLoadContext, root);
    BindButton(
        root, "Image_1:Image_15:Button_2", [this](CWidget* sender) { OnCancel(sender); }, EClickSound::Play);
    CWidget* panel = FindChild<CWidget>(root, PANEL);
    BindButton(
        panel, "Button_1", [this](CWidget* sender) { OnEstablish(sender); }, EClickSound::Play);
    BindButton(
        panel, "Button_1_0", [this](CWidget* sender) { OnQuery(sender); }, EClickSound::Play);
    m_pScroll = FindChild<CScrollView>(panel, "Image_2:mofazhen:ScrollView_1");
    if (m_pScroll)
        m_pScroll->SetLayoutType(ELayoutType::Vertical);
    BindButton(
        panel, "Button_1_0_0", [this](CWidget* sender) { OnJoin(sender); }, EClickSound::Play);
    CWidget* summary = FindChild<CWidget>(root, SUMMARY);
    m_pCaption = FindChild<CTextLabel>(summary, "Text_2");
    m_pCaption2 = FindChild<CTextLabel>(summary, "Text_2_1");
    m_pName = FindChild<CTextLabel>(summary, "Text_2_0");
    m_pMinFightingForce = FindChild<CTextLabel>(summary, "Text_2_0_0");
    // The summary has nothing to show before the first pick; ConsortiaTeaty makes these labels
    // visible.
    for (CTextLabel* label : { m_pCaption, m_pCaption2, m_pName, m_pMinFightingForce })
        SetShown(label, false);
}

void CConsortiaList::OnShowPage(CWidget*)
{
    // Without a main player no request goes out, but the screen still opens with whatever rows it
    // has.
    if (CPlayer* main = CPlayer::GetMainPlayer()) {
        CC2S_RankingConsortia request;
        request.m_nCount = LIST_COUNT;
        main->Send(request);
    }
    SetVisible(true);
}

void CConsortiaList::Refresh(const std::vector<ConsortiaRankingData>& list)
{
    // No guild at all: the rows shown stay, only the pick goes.
    if (list.empty()) {
        // Without a pick, OnJoin and OnJoinPage both return early, so an old row cannot be joined
        // by accident.
        m_Rows.ClearSelection();
        return;
    }
    m_Rows.Refresh(list, m_pScroll, ROW_LAYOUT, m_pLoadContext,
        [](CConsortiaPanelItem& row, const ConsortiaRankingData& entry, size_t i) {
            // Places count from 1: the entry at index 0 is given 1 and the tenth is given 10.
            row.Refresh(entry, static_cast<int>(i + 1));
        });
}

void CConsortiaList::OnItemSelected(CConsortiaPanelItem* row)
{
    // The labels are rewritten only when m_Rows reports that the selection was taken.
    if (m_Rows.Select(row))
        ConsortiaTeaty();
}

void CConsortiaList::ConsortiaTeaty()
{
    if (!GetSelected())
        return;
    for (CTextLabel* label : { m_pCaption, m_pCaption2, m_pName, m_pMinFightingForce })
        SetShown(label, true);
    // Another player's text: shown as it stands, never as markup.
    SetLabelText(m_pName, GetSelected()->GetConsortiaName());
    SetLabelNumber(m_pMinFightingForce, GetSelected()->GetMinFightingForce());
}

void CConsortiaList::OnCloseShow()
{
    SetVisible(false);
}

void CConsortiaList::ShowNodeClose()
{
    // The popup does not exist until OnJoin has run once, so a call before that does nothing.
    if (m_pJoinNode)
        m_pJoinNode->SetVisible(false);
}

void CConsortiaList::OnCancel(CWidget*)
{
    SetVisible(false);
}

void CConsortiaList::OnEstablish(CWidget* sender)
{
    if (CEstablishConsortia* page = CEstablishConsortia::Inst())
        page->OnShowPage(sender);
}

void CConsortiaList::OnQuery(CWidget* sender)
{
    if (CQueryConsortia* page = CQueryConsortia::Inst())
        page->OnShowPage(sender);
}

void CConsortiaList::OnJoin(CWidget*)
{
    if (!GetSelected())
        return;
    // The buttons are bound only when the popup is built; binding them at every press would repeat
    // the work on the same widget. If the layout fails to load, m_pJoinNode stays null and the
    // next press tries again.
    if (!m_pJoinNode) {
        // Loaded at once: the popup is small and the press waits for it.
        CWidget* popup = CUIFrame::GetRes(JOIN_LAYOUT, nullptr);
        if (!popup)
            return;
        m_pJoinNode = popup;
        GetNode()->AddChild(popup);
        BindButton(
            popup, "Image_9:Button_3", [this](CWidget* sender) { OnpShowNodeClose(sender); }, EClickSound::Play);
        BindButton(
            popup, "Image_9:Image_4:Button_1", [this](CWidget* sender) { OnpShowNodeClose(sender); },
            EClickSound::Play);
        BindButton(
            popup, "Image_9:Image_4:Button_2", [this](CWidget* sender) { OnJoinPage(sender); }, EClickSound::Play);
    }
    m_pJoinNode->SetVisible(true);
}

void CConsortiaList::OnJoinPage(CWidget*)
{
    CPlayer* main = CPlayer::GetMainPlayer();
    // The pick is checked again because an empty answer can clear it while the popup is open.
    if (!GetSelected() || !main)
        return;
    // A level beyond the guild table has no known limit: nobody joins it.
    const SConsortia* row = CFormula::Inst().GetConsortiaData(GetSelected()->GetConsortiaLevel());
    // The null test comes first, as the limit is read from the row. With a limit of 30, a guild of
    // 29 can still be joined and one of 30 cannot. A player who already has a guild gets the same
    // notice.
    if (!row || GetSelected()->GetPopulation() >= row->MemberLimit || main->GetConsortiaID() != 0) {
        WriteNotice("guild_find_join_reject");
        return;
    }
    const uint32_t least = GetSelected()->GetMinFightingForce();
    // A minimum of 0 admits everyone. With a minimum of 5000, a player at 4999 is turned away and
    // one at 5000 passes.
    if (least != 0 && main->GetZhanli() < least) {
        WriteNotice("consortia_playerzhanliNo");
        return;
    }
    CC2S_JoinConsortia2 request;
    request.m_nConsortiaID = GetSelected()->GetConsortiaID();
    // Sending does not close the popup; ShowNodeClose is what hides it.
    main->Send(request);
}

void CConsortiaList::OnpShowNodeClose(CWidget*)
{
    ShowNodeClose();
}
