#include "ui/social/CConsortiaList.h"

#include "app/uikit/BindWidget.h"
#include "app/uikit/FindChild.h"
#include "app/uikit/SetLabelNumber.h"
#include "data/CFormula.h"
#include "engine/CLayoutLoader.h"
#include "engine/CScrollView.h"
#include "engine/CSoundPlayer.h"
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
    CSoundPlayer::Inst().PreloadEffect("music/AllButton.wav");
    CWidget* root = GetNode();
    root->SetVisible(false);
    // Both dialogs live inside the list, hidden until its buttons open them.
    new CEstablishConsortia(m_pLoadContext, root);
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
    m_pSelected = nullptr;
    BindButton(
        panel, "Button_1_0_0", [this](CWidget* sender) { OnJoin(sender); }, EClickSound::Play);
    CWidget* summary = FindChild<CWidget>(root, SUMMARY);
    m_pCaption = FindChild<CTextLabel>(summary, "Text_2");
    m_pCaption2 = FindChild<CTextLabel>(summary, "Text_2_1");
    m_pName = FindChild<CTextLabel>(summary, "Text_2_0");
    m_pMinFightingForce = FindChild<CTextLabel>(summary, "Text_2_0_0");
    for (CTextLabel* label : { m_pCaption, m_pCaption2, m_pName, m_pMinFightingForce })
        if (label)
            label->SetVisible(false);
}

void CConsortiaList::OnShowPage(CWidget*)
{
    if (CPlayer* main = CPlayer::GetMainPlayer()) {
        CC2S_RankingConsortia request;
        request.m_nCount = LIST_COUNT;
        main->Send(request);
    }
    SetVisible(true);
}

void CConsortiaList::Refresh(const std::vector<ConsortiaRankingData>& list)
{
    m_pSelected = nullptr;
    if (list.empty())
        return;
    float height = 0.0f;
    size_t shown = 0;
    for (const ConsortiaRankingData& entry : list) {
        CConsortiaPanelItem* row = m_Rows.At(shown, m_pScroll, ROW_LAYOUT, m_pLoadContext);
        if (!row)
            break;
        height += row->GetNode()->GetContentSize().height;
        row->Refresh(entry, static_cast<int>(shown + 1));
        if (shown == 0)
            row->FirstSelect();
        else
            row->UnSelect();
        row->SetVisible(true);
        ++shown;
    }
    m_Rows.HideFrom(shown);
    if (m_pScroll) {
        const SSize& view = m_pScroll->GetContentSize();
        m_pScroll->SetInnerContainerSize({ view.width, std::max(view.height, height) });
    }
}

void CConsortiaList::OnItemSelected(CConsortiaPanelItem* row)
{
    m_pSelected = row;
    if (std::find(m_Rows.begin(), m_Rows.end(), row) == m_Rows.end())
        return;
    for (CConsortiaPanelItem* other : m_Rows)
        if (other != row)
            other->UnSelect();
    ConsortiaTeaty();
}

void CConsortiaList::ConsortiaTeaty()
{
    if (!m_pSelected)
        return;
    for (CTextLabel* label : { m_pCaption, m_pCaption2, m_pName, m_pMinFightingForce })
        if (label)
            label->SetVisible(true);
    // Another player's text: shown as it stands, never as markup.
    if (m_pName)
        m_pName->SetString(m_pSelected->GetConsortiaName());
    SetLabelNumber(m_pMinFightingForce, m_pSelected->GetMinFightingForce());
}

void CConsortiaList::OnCloseShow()
{
    SetVisible(false);
}

void CConsortiaList::ShowNodeClose()
{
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
    if (!m_pSelected)
        return;
    if (!m_pJoinNode) {
        // Loaded at once: the popup is small and the press waits for it.
        TRetained<CSceneNode> loaded(CLayoutLoader::Load(JOIN_LAYOUT, nullptr));
        CWidget* popup = loaded ? dynamic_cast<CWidget*>(loaded->GetFirstChild()) : nullptr;
        if (!popup)
            return;
        m_pJoinNode = popup;
        popup->RemoveFromParent(false);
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
    if (!m_pSelected || !main)
        return;
    // A level beyond the guild table has no known limit: nobody joins it.
    const SConsortia* row = CFormula::Inst().GetConsortiaData(m_pSelected->GetConsortiaLevel());
    if (!row || m_pSelected->GetPopulation() >= row->MemberLimit || main->GetConsortiaID() != 0) {
        WriteNotice("guild_find_join_reject");
        return;
    }
    const uint32_t least = m_pSelected->GetMinFightingForce();
    if (least != 0 && main->GetZhanli() < least) {
        WriteNotice("consortia_playerzhanliNo");
        return;
    }
    CC2S_JoinConsortia2 request;
    request.m_nConsortiaID = m_pSelected->GetConsortiaID();
    main->Send(request);
}

void CConsortiaList::OnpShowNodeClose(CWidget*)
{
    ShowNodeClose();
}
