#include "ui/battle/BattleGroupPage.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"
#include "ui/battle/HeavenRoad.h"

namespace {

const char* const LAYOUT = "tuanzhan/tuanzhanyemian.csb";
// In list order; only the first mode is open.
const char* const ENTRY_LAYOUTS[BattleGroupPage::MODES] = {
    "tuanzhan/tiantangzhilu.csb",
    "tuanzhan/duorentuanzhan.csb",
    "tuanzhan/gonghuizhengduozhan.csb",
    "tuanzhan/huanshuijinzhizhan2.csb",
    "tuanzhan/mofasenlinzhizhan.csb",
    "tuanzhan/monengqinxi.csb",
    "tuanzhan/yingxiongwangzuo.csb",
};

} // namespace

BattleGroupPage::BattleGroupPage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void BattleGroupPage::OnCreated()
{
    GetNode()->SetVisible(false);
    auto* list = FindChild<CScrollView>(GetNode(), "Image_3:Image_4:ScrollView_1");
    if (list)
        list->SetLayoutType(ELayoutType::Vertical);
    m_Modes.Build(list, ENTRY_LAYOUTS, MODES, m_pLoadContext);
    // Only the sky tower is open; its entry's button shows the tower without a click sound.
    BindButton(m_Modes.GetButton(0), [this](CWidget* w) { OnShowHeavenRoad(w); });
}

void BattleGroupPage::OnShowHeavenRoad(CWidget*)
{
    if (HeavenRoad* tower = HeavenRoad::Inst())
        tower->SetVisible(true);
}
