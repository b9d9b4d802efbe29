#include "ui/character/CPropInfoDialog.h"

#include "app/uikit/CPropIcon.h"
#include "app/uikit/CRichTextFormatter.h"
#include "app/uikit/ClickSound.h"
#include "app/uikit/FindChild.h"
#include "engine/CSoundPlayer.h"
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
    return prop->GetType() == PROP_TYPE_GIFT_BOX || prop->GetID() == CPropInfoDialog::ARTIFACT_FRAGMENT_ID;
}

} // namespace

CPropInfoDialog::CPropInfoDialog(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CPropInfoDialog::OnCreated()
{
    CSoundPlayer::Inst().PreloadEffect("music/AllButton.wav");
    CWidget* root = GetNode();
    CWidget* area = FindChild<CWidget>(root, TEXT_AREA);
    if (CWidget* host = FindChild<CWidget>(area, "Image_1:Button_4:Panel_1"))
        m_pIcon = new CPropIcon(host, CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL2);
    if (CTextLabel* text = FindChild<CTextLabel>(area, "Text_1"))
        m_pDescription = new CRichTextFormatter(text);

    CWidget* buttons = FindChild<CWidget>(root, BUTTONS);
    m_pOK = FindChild<CWidget>(buttons, "Button_2");
    m_pUse = FindChild<CWidget>(buttons, "Button_2_0");
    if (m_pOK)
        m_pOK->AddClickEventListener([this](CWidget* w) { OnOK(w); });
    if (m_pUse)
        m_pUse->AddClickEventListener([this](CWidget* w) { OnUse(w); });
    if (CWidget* cancel = FindChild<CWidget>(buttons, "Button_1"))
        cancel->AddClickEventListener([this](CWidget* w) { OnCancel(w); });
    if (CWidget* close = FindChild<CWidget>(root, "Image_1:Image_17:Button_3"))
        close->AddClickEventListener([this](CWidget* w) { OnCancel(w); });
    root->SetVisible(false);
}

void CPropInfoDialog::ShowProp(CProp* prop)
{
    if (!prop)
        return;
    const bool usable = IsUsable(prop);
    if (m_pOK)
        m_pOK->SetVisible(!usable);
    if (m_pUse)
        m_pUse->SetVisible(usable);
    CPropInfo::ShowProp(prop);
    GetNode()->SetVisible(true);
}

void CPropInfoDialog::OnUse(CWidget*)
{
    PlayClickSound();
    CProp* prop = GetProp();
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!prop || !player)
        return;
    const auto position = static_cast<unsigned short>(prop->GetPosIndex());
    if (prop->GetType() == PROP_TYPE_GIFT_BOX) {
        CC2S_OpenGiftBox request;
        request.m_nPos = position;
        player->Send(request);
    }
    if (prop->GetID() == ARTIFACT_FRAGMENT_ID) {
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
    PlayClickSound();
    GetNode()->SetVisible(false);
}

void CPropInfoDialog::OnCancel(CWidget* sender)
{
    OnOK(sender);
}
