/*
 * Shows a player in a row and routes a tick on it to the list it belongs to. OnCreated finds the
 * widgets and attaches the handlers; Refresh then stores the player id and the relation, which
 * later taps rely on. A tap on the box goes through OnSelect to the friends, black or vengeance
 * list. Select and UnSelect change the row without telling a list.
 */
#include "ui/social/COtherPlayerItem.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "data/CFormula.h"
#include "data/SWorkData.h"
#include "engine/CCheckBox.h"
#include "engine/CLogger.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CSocial.h"
#include "protocol/SocialMessages.h"
#include "ui/social/BlackList.h"
#include "ui/social/FriendsList.h"
#include "ui/social/VengeanceList.h"

namespace {

// Text 12 of the profession table: the icon of other players' rows.
constexpr int ROW_ICON_TEXT = 11;

// A null root, an absent tag and a widget of another type all give null. Only a required widget is
// reported, together with whatever child has the tag, so a wrong type can be told from a missing
// one.
template <class T> T* ChildByTag(CWidget* root, int tag, bool required)
{
    T* found = root ? dynamic_cast<T*>(root->GetChildByTag(tag)) : nullptr;
    if (!found && required) {
        const std::string path = "#" + std::to_string(tag);
        ReportChildMiss(root, path.c_str(), root ? root->GetChildByTag(tag) : nullptr);
    }
    return found;
}

} // namespace

COtherPlayerItem::COtherPlayerItem(ILoadContext* ctx, CWidget* widget)
{
    CreateFromExistWidget(ctx, widget);
}

void COtherPlayerItem::OnCreated()
{
    CWidget* root = GetNode();
    m_pName = ChildByTag<CTextLabel>(root, TAG_NAME, false);
    m_pLevel = ChildByTag<CTextLabel>(root, TAG_LEVEL, false);
    m_pIconHost = ChildByTag<CWidget>(root, TAG_ICON, true);
    m_pSelect = ChildByTag<CCheckBox>(root, TAG_SELECT, false);
    BindButton(
        ChildByTag<CWidget>(root, TAG_DETAILS, true), [this](CWidget* sender) { OnSeeDetails(sender); },
        EClickSound::Play);
    SetLabelText(m_pName, "");
    SetLabelText(m_pLevel, "");
    if (m_pSelect) {
        // The starting state is set before the listener is attached, so it cannot reach OnSelect
        // and choose a row.
        m_pSelect->SetSelected(false);
        ShowMark(false);
        m_pSelect->AddEventListener(
            [this](CCheckBox* sender, ECheckBoxEvent event) { OnSelect(sender, event == ECheckBoxEvent::Selected); });
    }
}

void COtherPlayerItem::Refresh(const SPlayerInfoData& player, uint8_t relation)
{
    m_nRelation = relation;
    m_nPlayerID = player.m_nPlayerID;
    // A name is shown as the plain text it is, never as markup.
    SetLabelText(m_pName, player.m_strName);
    SetLabelNumber(m_pLevel, player.m_nLevel);
    if (!m_pIconHost)
        return;
    // The old icon goes before the profession is looked up, so a reused row does not keep the
    // picture of its former player, even when the lookup or the load fails.
    m_pIconHost->RemoveAllChildren();
    const SWorkData* work = CFormula::Inst().GetWorkDataByID(player.m_nWorkID);
    if (!work) {
        CLogger::Inst().Print("relation row: no profession %u for player %u", static_cast<unsigned>(player.m_nWorkID),
            player.m_nPlayerID);
        return;
    }
    CWidget* icon = CUIFrame::GetRes(work->Texts[ROW_ICON_TEXT].c_str(), m_pLoadContext);
    if (!icon)
        return;
    icon->RemoveFromParent(false);
    m_pIconHost->AddChild(icon);
    icon->SetPosition(m_pIconHost->GetAnchorPointInPoints());
}

void COtherPlayerItem::ShowMark(bool selected)
{
    if (!m_pSelect)
        return;
    if (CSceneNode* mark = m_pSelect->GetFirstChild())
        mark->SetVisible(selected);
    // A selected box does not react to taps: only another row's selection clears it.
    m_pSelect->SetTouchEnabled(!selected);
}

void COtherPlayerItem::Select()
{
    if (!m_pSelect)
        return;
    m_pSelect->SetSelected(true);
    ShowMark(true);
}

void COtherPlayerItem::UnSelect()
{
    if (!m_pSelect)
        return;
    m_pSelect->SetSelected(false);
    ShowMark(false);
}

void COtherPlayerItem::OnSelect(CCheckBox*, bool selected)
{
    // The mark is set first, which also blocks further taps; then the list is told. A relation
    // outside the three cases still marks the row but reaches no list.
    ShowMark(selected);
    if (!selected)
        return;
    switch (m_nRelation) {
    case CSocial::FRIENDS:
        if (FriendsList* list = FriendsList::Inst())
            list->OnItemSelected(this);
        break;
    case CSocial::BLACKLIST:
        if (BlackList* list = BlackList::Inst())
            list->OnItemSelected(this);
        break;
    case CSocial::VENGEANCE:
        if (VengeanceList* list = VengeanceList::Inst())
            list->OnItemSelected(this);
        break;
    default:
        break;
    }
}

void COtherPlayerItem::OnSeeDetails(CWidget*)
{
    // The id is 0 until the first Refresh, and then there is nobody to ask about.
    if (m_nPlayerID == 0)
        return;
    if (CPlayer* main = CPlayer::GetMainPlayer()) {
        CC2S_GetPlayerInfoByID request;
        request.m_nPlayerID = m_nPlayerID;
        main->Send(request);
    }
}
