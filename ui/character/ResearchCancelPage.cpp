/*
 * Confirms the cancelling of a research: two buttons only hide the page, and the third sends the
 * cancel operation. The page holds no state of its own and does not know which research is
 * running.
 */
#include "ui/character/ResearchCancelPage.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "protocol/ResearchMessages.h"

namespace {

const char* const LAYOUT = "yanjiusuo/quxiaoyanjiu.csb";
const char* const DIALOG = "Panel_1:Image_9";
constexpr unsigned char CANCEL = 2;

} // namespace

ResearchCancelPage::ResearchCancelPage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void ResearchCancelPage::OnCreated()
{
    CWidget* root = GetNode();
    // Hidden before the buttons are looked up, so the page starts out of sight whatever the layout
    // says.
    root->SetVisible(false);
    CWidget* dialog = FindChild<CWidget>(root, DIALOG);
    BindButton(dialog, "Button_3", [this](CWidget* sender) { OnHide(sender); }, EClickSound::Play);
    BindButton(dialog, "Image_4:Button_1", [this](CWidget* sender) { OnHide(sender); }, EClickSound::Play);
    BindButton(dialog, "Image_4:Button_2", [this](CWidget* sender) { OnOK(sender); }, EClickSound::Play);
}

void ResearchCancelPage::OnHide(CWidget*)
{
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}

void ResearchCancelPage::OnOK(CWidget*)
{
    // Stays open until the answer: its handler closes it on success.
    CC2S_ResearchOperation request;
    request.m_nOperation = CANCEL;
    // Without a main player nothing is sent, and the page stays open until a close button hides
    // it.
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->Send(request);
}
