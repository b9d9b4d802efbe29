#include "app/CReLoginPanel.h"

#include "app/HelloWorld.h"
#include "app/uikit/BindWidget.h"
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
}

void CReLoginPanel::OnReLogin(CWidget*)
{
    HelloWorld::Inst()->OnReconnect();
}
