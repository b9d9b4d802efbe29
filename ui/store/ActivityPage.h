#pragma once
// The activity hub, a full-screen page: the open-server rewards, the server-wide
// recharge stages, the first-recharge double bonus, the limited-time sale and a fixed
// "more to come" entry. An entry whose activity is absent or over leaves the list for
// the rest of the run; the first four carry a red dot while they have something new.
// Built once by the main screen.
#include "uikit/TScreenFrame.h"
#include "uikit/HubEntryList.h"

#include <cstdint>

class CSceneNode;
class CWidget;
class ILoadContext;

class ActivityPage : public TScreenFrame<ActivityPage>
{
public:
    static constexpr const char* LAYOUT = "huodong/huodongzhuye.csb";
    static constexpr int ENTRIES = 5;
    static constexpr unsigned char OPEN_SERVICE = 0;
    static constexpr unsigned char FULL_SERVICE_CHARGE = 1;
    static constexpr unsigned char FIRST_RECHARGE_DOUBLE = 2;
    static constexpr unsigned char LIMITED_PURCHASE = 3;
    // IsShowActivityPrompt's question for the home hub's activity dot.
    static constexpr unsigned char HOME_PROMPT = 4;

    ActivityPage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // The red dots of entries 0 to 3 brought up to date; entries whose activity is
    // absent or over taken out.
    void Refresh();
    // Entry n (0 to 3) has something new, or (4) the home hub's dot is due. Asked
    // before the hub exists for 0 and 4, which read only the player model.
    static bool IsShowActivityPrompt(unsigned char n);
    // The red dot of entry n; nothing for an entry taken out.
    void RefreshActivityPrompt(unsigned char n, bool show);
    // Entry n (1 to 3) has been seen this run.
    void ClearUnvisited(unsigned char n);

    void OnShowOpenServiceActivityPage(CWidget* sender);
    void OnShowFullServiceChargePage(CWidget* sender);
    void OnShowFirstRechargeDoublePage(CWidget* sender);
    void OnShowLimitedPurchasePage(CWidget* sender);

private:
    HubEntryList m_Entries;
    // Entries 1 to 3 not opened yet in this run; index 0 is not used.
    uint8_t m_nUnvisited[LIMITED_PURCHASE + 1] = {};
};
