/*
 * Turns an existing row widget into one selectable chat partner. OnCreated finds the labels and
 * makes the whole row tappable, Refresh fills it with a player and can be called again to reuse
 * the row for another, and a tap hands the stored name and id to the battle page.
 */
#include "ui/battle/ChatObject.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "protocol/SPlayerInfoData.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/InformationBox.h"

#include <string>

ChatObject::ChatObject(ILoadContext* ctx, CWidget* row)
{
    CreateFromExistWidget(ctx, row);
}

void ChatObject::OnCreated()
{
    // The row's parts are found by tag: 0 is the head, 1 the name and 2 the level.
    CWidget* row = GetNode();
    m_pName = FindChildByTag<CTextLabel>(row, 1);
    m_pLevel = FindChildByTag<CTextLabel>(row, 2);
    if (CSceneNode* head = FindChildByTag<CSceneNode>(row, 0))
        head->SetVisible(true);
    row->SetTouchEnabled(true);
    BindButton(
        row, [this](CWidget* w) { OnSelect(w); }, EClickSound::Play);
    SetLabelText(m_pName, "");
    SetLabelText(m_pLevel, "");
}

void ChatObject::Refresh(const SPlayerInfoData& player)
{
    // The cast keeps the low byte only, so id 300 is stored as 44.
    m_nID = static_cast<uint8_t>(player.m_nPlayerID);
    m_strName = player.m_strName;
    // Plain labels: a name shows as it stands, markup and all.
    if (m_pName) {
        m_pName->SetString(player.m_strName);
        m_pName->SetVisible(true);
    }
    if (m_pLevel) {
        m_pLevel->SetString(std::to_string(player.m_nLevel));
        m_pLevel->SetVisible(true);
    }
}

void ChatObject::OnSelect(CWidget*)
{
    if (CBattlePage* page = CBattlePage::Inst())
        page->SetChatObject(m_strName, m_nID);
    if (InformationBox* box = InformationBox::Inst())
        box->SetVisible(false);
    // The row is kept and reused after the tap, so its new-message effect is removed once the
    // player has been picked.
    GetNode()->RemoveChildByTag(FX_TAG);
}
