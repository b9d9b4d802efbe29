#pragma once
// The welfare hub: five entries, one per welfare kind (new-player gift, daily login,
// accumulated recharge, level-up and daily VIP rewards), each opening its reward
// page, with a red dot while that kind has something to collect. It also answers,
// without being built, whether a kind (or any) has something to collect: the home
// hub asks while the main screen is still being built. Built once by the main screen.
#include "uikit/TScreenFrame.h"
#include "uikit/HubEntryList.h"

class CScrollView;
class CSceneNode;
class CWidget;
class ILoadContext;

class WelfarePage : public TScreenFrame<WelfarePage>
{
public:
    static constexpr const char* LAYOUT = "fuli/fulizhuye.csb";
    static constexpr int ENTRIES = 5;
    // IsShowReceivePrompt's question about every kind at once.
    static constexpr unsigned char ANY_KIND = 5;

    WelfarePage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // The entries' red dots brought up to date; the new-player entry leaves for good
    // once the gift is collected.
    void Refresh();
    // Whether kind n (0 to 4), or any kind (5), has something to collect; reads only
    // the main player's model and the rule tables.
    static bool IsShowReceivePrompt(unsigned char n);
    // The red dot of entry n; nothing for an entry no longer listed.
    void RefreshReceivePrompt(unsigned char n, bool show);
    // After a page of that kind redrew: its entry's dot and the home hub's welfare dot
    // go when nothing is left to collect.
    static void RemoveCollectedPrompts(unsigned char kind);
    // A recharge button of a reward page: the hub closes (as its close button does)
    // and the store opens for the recharge.
    static void LeaveForStore(CWidget* sender);

    void OnShowNewPlayerWelfarePage(CWidget* sender);
    void OnShowLoginWelfarePage(CWidget* sender);
    void OnShowRechargeWelfarePage(CWidget* sender);
    void OnShowUpgradeWelfarePage(CWidget* sender);
    void OnShowVIPWelfarePage(CWidget* sender);
    void OnHide(CWidget* sender);

private:
    HubEntryList m_Entries;
};
