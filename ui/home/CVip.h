#pragma once
// The VIP level page: levels 0 to 15, reached with VIP experience, emblem k standing
// for level k + 1; it also shows the player's and the profession's names and opens
// the privileges pager it builds. Built once by the main screen and hidden; the home
// page and the store open it full screen. Its check marks the home page's VIP entry
// while the next level can be claimed.
#include "uikit/TScreenFrame.h"
#include "ui/home/CTitleTrack.h"

class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class CVip : public TScreenFrame<CVip>
{
public:
    static constexpr unsigned char TOP_TIER = 15;
    // Where the page's track widgets are, from its root.
    static const CTitleTrack::SPaths PAGE;

    CVip(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnSetVisible(bool visible) override;

    // Level 0 has no emblem and no bonus over a level before it: nothing to apply.
    void AddVIPExpData(unsigned short level);
    void GetVipExpData(unsigned short level) { m_Track.FillCurrent(level); }
    void GetVipExpDataNext(unsigned short level) { m_Track.FillNext(level); }
    void PromoteVIP(CWidget*) { m_Track.Promote(); }
    void ShowVIPButton(CWidget* sender) { m_Track.ShowEmblem(sender); }
    void RefreshZhanli() { m_Track.RefreshZhanli(); }
    void XinVIP() { m_Track.PlayMarker(); }
    void ShowVIPpage(CWidget* sender);

private:
    CTitleTrack m_Track;
    CTextLabel* m_pPlayerName = nullptr;
    CTextLabel* m_pWorkName = nullptr;
};
