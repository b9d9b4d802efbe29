#pragma once
// The server-wide recharge page: the total recharged on the whole server against the
// threshold of the next stage, a bar with a marker, seven stage labels (the current
// stage's in green), and a button that asks for the recharge ranking. Built once by the
// main screen, over the activity hub.
#include "uikit/TScreenFrame.h"

class CLoadingBar;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class FullServiceChargePage : public TScreenFrame<FullServiceChargePage>
{
public:
    static constexpr const char* LAYOUT = "huodong/quanfuchongzhi2.csb";
    static constexpr int STAGE_LABELS = 7;
    // The marker runs from 0 to this many points along the bar.
    static constexpr float BAR_LENGTH = 510.0f;
    static constexpr float MARKER_Y = 17.0f;
    // What the ranking request asks for.
    static constexpr unsigned short RANKING_LENGTH = 10;

    FullServiceChargePage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Redraws from the activity model; runs hidden too.
    void Refresh();
    // Stage label n - 1 green for stage n, the others white.
    void SetTextColor();

    void OnShowRichList(CWidget* sender);
    void OnHide(CWidget* sender);

private:
    int m_nStage = 0;
    CWidget* m_pStages = nullptr;
    CLoadingBar* m_pBar = nullptr;
    CWidget* m_pMarker = nullptr;
    CTextLabel* m_pTotal = nullptr;
    CTextLabel* m_pTarget = nullptr;
};
