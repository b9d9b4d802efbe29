#pragma once
// A row of the daily VIP rewards page: the icon of its VIP level, up to four rewards
// and the collected mark, which the page sets. The page's own button collects.
#include "uikit/CUIFrame.h"

class CPropIcon;
class CWidget;
class ILoadContext;
struct SWelfareData;

class VIPWelfareItem : public CUIFrame
{
public:
    static constexpr const char* LAYOUT = "fuli/VIPfuli3.csb";
    static constexpr int REWARD_SLOTS = 4;

    VIPWelfareItem(ILoadContext* ctx, CWidget* widget);

    void OnCreated() override;

    void Refresh(const SWelfareData* row);
    // The icon of that VIP level, in place of the one shown before.
    void RefreshVIPIcon(int vipLevel);
    void OnClickProp(CPropIcon* icon);

    CWidget* GetReceivedMark() const { return m_pReceived; }

private:
    CWidget* m_pReceived = nullptr;
    CWidget* m_pIconPanel = nullptr;
    CWidget* m_pSlots[REWARD_SLOTS] = {};
};
