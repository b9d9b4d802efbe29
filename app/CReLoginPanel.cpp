#include "app/CReLoginPanel.h"

#include "app/HelloWorld.h"
#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"

CReLoginPanel::CReLoginPanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, "chongxinlianjie/chongxinlianjie.csb", parent, false);
}

void CReLoginPanel::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    // Modal: the root covers its layer, the whole screen, and swallows the touches
    // that miss its buttons.
    root->SetTouchEnabled(true);
    for (const char* path : { "Panel_1:Image_9:Image_4:Button_2", "Panel_1:Image_9:Button_3" })
        BindButton(root, path, [this](CWidget* sender) { OnReLogin(sender); });
    m_pText = FindChild<CTextLabel>(root, "Panel_1:Image_9:Text_1");
    if (m_pText)
        m_strLayoutText = m_pText->GetString();
}

void CReLoginPanel::OnSetVisible(bool visible)
{
    // A reason holds for one showing only.
    if (!visible && m_pText)
        m_pText->SetString(m_strLayoutText);
}

void CReLoginPanel::ShowWithReason(const std::string& reason)
{
    SetVisible(false);
    if (m_pText)
        m_pText->SetString(reason);
    SetVisible(true);
}

void CReLoginPanel::OnReLogin(CWidget*)
{
    HelloWorld::Inst()->OnReconnect();
}
