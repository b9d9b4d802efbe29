#pragma once
// The drops tab of the battle page: equipment by quality, other items, money and
// experience received in the player's idle battles.
#include "CommonFile/TClassTrigger1.h"
#include "uikit/CUIFrame.h"
#include "uikit/MainPlayerWatch.h"

class CPlayer;
class CSceneNode;
class CTextLabel;
class ILoadContext;

class CDropStat : public CUIFrame
{
public:
    static constexpr int LABEL_COUNT = 8;

    CDropStat(ILoadContext* ctx, CSceneNode* parent);
    ~CDropStat() override;

    void OnCreated() override;
    void ReInit();
    void Refresh(CPlayer* player);

private:
    CTextLabel* m_pLabels[LABEL_COUNT] = {};
    TClassTrigger1<CDropStat, CPlayer*> m_trgStat;
    MainPlayerWatch m_Watch;
};
