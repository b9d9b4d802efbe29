#include "ui/battle/BattleGroupPage.h"

#include "app/uikit/BindWidget.h"
#include "app/uikit/FindChild.h"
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
    m_pModeList = FindChild<CScrollView>(GetNode(), "Image_3:Image_4:ScrollView_1");
    if (!m_pModeList)
        return;
    m_pModeList->SetLayoutType(ELayoutType::Vertical);
    for (int i = 0; i < MODES; ++i) {
        m_pEntries[i] = GetRes(ENTRY_LAYOUTS[i], m_pLoadContext);
        if (m_pEntries[i])
            m_pModeList->AddChild(m_pEntries[i]);
    }
    // The open mode's button: the first child of its entry's first child.
    CSceneNode* first = m_pEntries[0] ? m_pEntries[0]->GetFirstChild() : nullptr;
    CSceneNode* node = first ? first->GetFirstChild() : nullptr;
    auto* button = dynamic_cast<CWidget*>(node);
    if (first && !button)
        ReportChildMiss(first, "[0]", node);
    BindButton(button, [this](CWidget* w) { OnShowHeavenRoad(w); });
}

void BattleGroupPage::OnShowHeavenRoad(CWidget*)
{
    if (HeavenRoad* tower = HeavenRoad::Inst())
        tower->SetVisible(true);
}
