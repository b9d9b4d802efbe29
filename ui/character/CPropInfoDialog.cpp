/*
 * Shows one item's details with either an OK or a Use button. ShowProp picks the button, has
 * CPropInfo take the item and then reveals the root. OnUse gets the item back from GetProp and
 * sends the server a request naming its slot; the item itself is not changed here.
 */
#include "ui/character/CPropInfoDialog.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/CRichTextFormatter.h"
#include "uikit/FindChild.h"
#include "uikit/SetShown.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CProp.h"
#include "model/EPropType.h"
#include "model/Notice.h"
#include "protocol/ItemMessages.h"

namespace {

const char* const LAYOUT = "beibao/wupinxiangqing.csb";
const char* const BUTTONS = "Image_1:Image_17:Image_4";
const char* const TEXT_AREA = "Image_1:Image_17:Image_4:wenzidi";

bool IsUsable(const CProp* prop)
{
    // These two cases must match the branches of OnUse: an item let through here without a branch
    // there would get a Use button that merely closes the dialog.
    return prop->GetType() == PROP_TYPE_GIFT_BOX || prop->GetID() == CPropInfoDialog::ARTIFACT_FRAGMENT_ID;
}

} // namespace

CPropInfoDialog::CPropInfoDialog(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CPropInfoDialog::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* area = FindChild<CWidget>(root, TEXT_AREA);
    if (CWidget* host = FindChild<CWidget>(area, "Image_1:Button_4:Panel_1"))
        m_pIcon = new CPropIcon(host, CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL2);
    if (CTextLabel* text = FindChild<CTextLabel>(area, "Text_1"))
        m_pDescription = new CRichTextFormatter(text);

    CWidget* buttons = FindChild<CWidget>(root, BUTTONS);
    m_pOK = BindButton(
        buttons, "Button_2", [this](CWidget* w) { OnOK(w); }, EClickSound::Play);
    m_pUse = BindButton(
        buttons, "Button_2_0", [this](CWidget* w) { OnUse(w); }, EClickSound::Play);
    BindButton(
        buttons, "Button_1", [this](CWidget* w) { OnCancel(w); }, EClickSound::Play);
    BindButton(
        root, "Image_1:Image_17:Button_3", [this](CWidget* w) { OnCancel(w); }, EClickSound::Play);
    root->SetVisible(false);
}

void CPropInfoDialog::ShowProp(CProp* prop)
{
    if (!prop)
        return;
    const bool usable = IsUsable(prop);
    SetShown(m_pOK, !usable);
    SetShown(m_pUse, usable);
    CPropInfo::ShowProp(prop);
    GetNode()->SetVisible(true);
}

void CPropInfoDialog::OnUse(CWidget*)
{
    CProp* prop = GetProp();
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!prop || !player)
        return;
    // Read when the button is pressed and not when the dialog opened, as the item may have changed
    // slots in between.
    const auto position = static_cast<unsigned short>(prop->GetPosIndex());
    if (prop->GetType() == PROP_TYPE_GIFT_BOX) {
        CC2S_OpenGiftBox request;
        request.m_nPos = position;
        player->Send(request);
    }
    if (prop->GetID() == ARTIFACT_FRAGMENT_ID) {
        // With too few fragments nothing is sent, and the early return skips the hiding below, so
        // the dialog stays open behind the notice.
        if (prop->GetStackCount() < ARTIFACT_FRAGMENTS) {
            WriteNotice("general_info_lack");
            return;
        }
        CC2S_ComposeArtifact request;
        request.m_nPos = position;
        player->Send(request);
    }
    GetNode()->SetVisible(false);
}

void CPropInfoDialog::OnOK(CWidget*)
{
    GetNode()->SetVisible(false);
}

void CPropInfoDialog::OnCancel(CWidget* sender)
{
    // Opening the dialog sends nothing, so there is nothing to undo and cancelling just closes it.
    OnOK(sender);
}
