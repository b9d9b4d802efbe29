#pragma once
// The military rank page: ranks 0 to 15, reached with military merit, emblem k
// standing for rank k + 1; it also shows the player's reputation and wins. Built once
// by the main screen and hidden; the home page opens it full screen. Its check marks
// the home page's military entry and side-panel toggle while the next rank can be
// claimed.
#include "CommonFile/TClassTrigger.h"
#include "uikit/MainPlayerWatch.h"
#include "uikit/TScreenFrame.h"
#include "ui/home/CTitleTrack.h"

class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class CMilitaryRank : public TScreenFrame<CMilitaryRank>
{
public:
    static constexpr unsigned char TOP_TIER = 15;

    CMilitaryRank(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnSetVisible(bool visible) override;

    void AddMilitaryData(unsigned short tier) { m_Track.Add(tier); }
    void GetMilitaryData(unsigned short tier) { m_Track.FillCurrent(tier); }
    void GetMilitaryDataNext(unsigned short tier) { m_Track.FillNext(tier); }
    void PromoteMilitary(CWidget*) { m_Track.Promote(); }
    void ShowjunxianButton(CWidget* sender) { m_Track.ShowEmblem(sender); }
    void RefreshZhanli() { m_Track.RefreshZhanli(); }
    void XinMilitaryRank() { m_Track.PlayMarker(); }
    void RefreshReputation();
    void RefreshWinNumber();

private:
    CTitleTrack m_Track;
    CTextLabel* m_pReputation = nullptr;
    CTextLabel* m_pWins = nullptr;
    TClassTrigger<CMilitaryRank> m_trgReputation;
    TClassTrigger<CMilitaryRank> m_trgWins;
    // Declared after the triggers it follows.
    MainPlayerWatch m_Watch;
};
