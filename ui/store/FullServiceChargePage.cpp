/*
 * Draws server-wide recharge progress from the activity model and sends the request for the
 * ranking. Refresh reads the total, asks CFormula for the next threshold and the current stage,
 * and turns them into labels, a bar percentage and a marker position. It stores the stage before
 * calling SetTextColor, which works from that stored value, so SetTextColor called alone repaints
 * the last known stage.
 */
#include "ui/store/FullServiceChargePage.h"

#include "uikit/BindWidget.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "data/CFormula.h"
#include "engine/CLoadingBar.h"
#include "engine/CLogger.h"
#include "engine/CTextLabel.h"
#include "model/CHuoDong.h"
#include "model/CPlayer.h"
#include "protocol/ActivityMessages.h"

#include <string>

namespace {

const SColor CURRENT_STAGE { 0, 255, 0, 255 };
const SColor OTHER_STAGE { 255, 255, 255, 255 };

} // namespace

FullServiceChargePage::FullServiceChargePage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void FullServiceChargePage::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    BindButton(root, "Image_8:Image_21:Button_3", [this](CWidget* sender) { OnHide(sender); });
    BindButton(
        root, "Image_8:Image_21:Image_18:Button_1", [this](CWidget* sender) { OnShowRichList(sender); },
        EClickSound::Play);
    m_pStages = FindChild<CWidget>(root, "Image_8:Image_21:Image_18:Image_17");
    // The bar is looked up under m_pStages, and the marker and both amount labels under the bar,
    // so these lookups must keep their order.
    m_pBar = FindChild<CLoadingBar>(m_pStages, "Image_9:LoadingBar_1");
    m_pMarker = FindChild<CWidget>(m_pBar, "Image_3");
    m_pTotal = FindChild<CTextLabel>(m_pBar, "Text_4_0");
    m_pTarget = FindChild<CTextLabel>(m_pBar, "Text_4_0_0");
}

void FullServiceChargePage::Refresh()
{
    const CPlayer* player = CPlayer::GetMainPlayer();
    const CHuoDong* activity = player ? player->GetHuoDong() : nullptr;
    const long long total = activity ? activity->GetFullServiceRechargeAmount() : 0;
    // The model keeps the total signed: a negative one reaches no stage.
    const unsigned long long reached = total > 0 ? static_cast<unsigned long long>(total) : 0;
    SetLabelText(m_pTotal, std::to_string(total) + "/");
    const SFullServiceChargeData* next = CFormula::Inst().GetFullServiceChargeData(reached);
    float percent = 0.0f;
    if (next) {
        SetLabelText(m_pTarget, std::to_string(next->Threshold));
        // With 2500 reached of 10000 the bar stands at 25 percent and the marker at 25 * 510 *
        // 0.01 = 127.5 points. The negated comparison below also catches the NaN of 0 / 0, which a
        // test for percent >= 100 would let through.
        percent = static_cast<float>(reached) * 100.0f / static_cast<float>(next->Threshold);
        // A threshold of 0 is reached by any total.
        if (!(percent < 100.0f))
            percent = 100.0f;
    } else {
        CLogger::Inst().Print("server-wide recharge: no stage for a total of %llu", reached);
        SetLabelText(m_pTarget, "");
    }
    if (m_pBar)
        m_pBar->SetPercent(percent);
    if (m_pMarker)
        m_pMarker->SetPosition(
            static_cast<float>(static_cast<double>(percent * BAR_LENGTH) * 0.01), MARKER_Y);
    m_nStage = CFormula::Inst().GetStageByAmount(reached);
    SetTextColor();
}

void FullServiceChargePage::SetTextColor()
{
    if (!m_pStages)
        return;
    for (CSceneNode* child : m_pStages->GetChildren()) {
        const int tag = child->GetTag();
        // Tags 0 to 6 mark the stage labels; other children keep their colour. Stage 1 lights tag
        // 0, while stage 0 would need tag -1, which this filter drops, so no label turns green.
        if (tag < 0 || tag >= STAGE_LABELS)
            continue;
        if (auto* label = dynamic_cast<CTextLabel*>(child))
            label->SetTextColor(tag == m_nStage - 1 ? CURRENT_STAGE : OTHER_STAGE);
    }
}

void FullServiceChargePage::OnShowRichList(CWidget*)
{
    CC2S_GetRechargePlayerRanking request;
    request.m_nCount = RANKING_LENGTH;
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->Send(request);
}

void FullServiceChargePage::OnHide(CWidget*)
{
    PlayClickSound();
    SetVisible(false);
}
