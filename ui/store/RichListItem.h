#pragma once
// A row of the recharge ranking: the player's name, level and amount recharged, the
// rank (a medal for the first three) and the profession's icon.
#include "uikit/CUIFrame.h"

class CTextLabel;
class CWidget;
class ILoadContext;
struct RechargePlayerRanking;

class RichListItem : public CUIFrame
{
public:
    static constexpr const char* LAYOUT = "huodong/tuhaobangbantiao.csb";
    // Ranks up to this one show a medal.
    static constexpr int MEDAL_RANKS = 3;

    RichListItem(ILoadContext* ctx, CWidget* widget);

    void OnCreated() override;

    void Refresh(RechargePlayerRanking entry, int rank);
    void RefreshRanking(int rank);
    void RefreshWork(unsigned short profession);

private:
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pLevel = nullptr;
    CTextLabel* m_pAmount = nullptr;
    CTextLabel* m_pRank = nullptr;
    CWidget* m_pWork = nullptr;
    CWidget* m_pMedal = nullptr;
};
