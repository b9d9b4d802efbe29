/*
 * Sets up a hidden page and keeps the list of recharge tiers that CStorePage supplies. OnCreated
 * looks up the widgets in steps, first the box and then the parts inside it, and finishes by
 * loading the tiers, which GetTiers then hands out.
 */
#include "ui/store/RechargePage.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "engine/CLoadingBar.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "ui/store/CStorePage.h"

namespace {

const char* const LAYOUT = "fuli/VIPfulichongzhi.csb";
const char* const BOX = "Image_1:Image_10:Image_4";

} // namespace

RechargePage::RechargePage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void RechargePage::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    BindButton(root, "Image_1:Image_10:Button_2", [this](CWidget* sender) { OnHide(sender); });
    CWidget* box = FindChild<CWidget>(root, BOX);
    m_pPanel2 = FindChild<CWidget>(box, "caisedi:Panel_2");
    m_pPanel2_0 = FindChild<CWidget>(box, "caisedi:Panel_2_0");
    m_pBar = FindChild<CLoadingBar>(box, "caisedi:Image_14:LoadingBar_1");
    m_pText2 = FindChild<CTextLabel>(m_pBar, "Text_2");
    m_pScroll = FindChild<CScrollView>(box, "heidi:Image_11:ScrollView_3");
    // With the inner container as large as the view there is nothing to scroll until something
    // enlarges it.
    if (m_pScroll)
        m_pScroll->SetInnerContainerSize(m_pScroll->GetContentSize());
    ShuaChongZhi();
}

void RechargePage::ShuaChongZhi()
{
    // The whole list is replaced, so a repeated call adds no duplicates. It holds plain pointers,
    // which this page never frees.
    m_vecChongzhi = CStorePage::RechargeTiers();
}

void RechargePage::OnHide(CWidget*)
{
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}
