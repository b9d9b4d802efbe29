#pragma once
// The statistics tab of the battle page: five rates of the player's idle battles
// (money and battles per hour, seconds per battle, win and equipment rates).
#include "CommonFile/TClassTrigger1.h"
#include "uikit/CUIFrame.h"
#include "uikit/MainPlayerWatch.h"

class CPlayer;
class CSceneNode;
class CTextLabel;
class ILoadContext;

class CBattleStat : public CUIFrame
{
public:
    static constexpr int LABEL_COUNT = 5;

    CBattleStat(ILoadContext* ctx, CSceneNode* parent);
    ~CBattleStat() override;

    void OnCreated() override;
    void ReInit();
    void Refresh(CPlayer* player);

private:
    CTextLabel* m_pLabels[LABEL_COUNT] = {};
    TClassTrigger1<CBattleStat, CPlayer*> m_trgStat;
    MainPlayerWatch m_Watch;
};
