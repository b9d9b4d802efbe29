#pragma once
// The achievement title page: tiers 0 to 14, reached with achievement points, each
// with its emblem (tier 0 included). Built once by the main screen and hidden; the
// home page opens it full screen. Its check marks the home page's achievement entry
// and side-panel toggle while the next title can be claimed.
#include "uikit/TScreenFrame.h"
#include "ui/home/CTitleTrack.h"

class CSceneNode;
class CWidget;
class ILoadContext;

class CAchievement : public TScreenFrame<CAchievement>
{
public:
    static constexpr unsigned char TOP_TIER = 14;

    CAchievement(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnSetVisible(bool visible) override;

    // A promotion the server confirmed: its emblem and its bonus over the tier before.
    void AddAchievementData(unsigned short tier) { m_Track.Add(tier); }
    void GetAchieveData(unsigned short tier) { m_Track.FillCurrent(tier); }
    void GetAchieveDataNext(unsigned short tier) { m_Track.FillNext(tier); }
    void PromoteAchieve(CWidget*) { m_Track.Promote(); }
    void Showshouweizhe1(CWidget* sender) { m_Track.ShowEmblem(sender); }
    void RefreshZhanli() { m_Track.RefreshZhanli(); }
    void XinAchievement() { m_Track.PlayMarker(); }

    const CTitleTrack& GetTrack() const { return m_Track; }

private:
    CTitleTrack m_Track;
};
