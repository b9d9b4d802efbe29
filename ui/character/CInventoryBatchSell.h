#pragma once
// The inventory page's batch sale: one button per quality 0 to 4 that sells every piece
// of that quality in the equipment bag at once, with how many pieces of each quality
// there are. Built by the page on its root; the page shows it.
#include "uikit/CUIFrame.h"
#include "engine/CWidget.h"

class CInventoryPage;
class CTextLabel;
class ILoadContext;

class CInventoryBatchSell : public CUIFrame
{
public:
    // The qualities that can be sold at once; the highest one cannot.
    static constexpr int QUALITIES = 5;

    CInventoryBatchSell(ILoadContext* ctx, CInventoryPage* page);

    void OnCreated() override;

    // The counts of the equipment bag as it is now.
    void Refresh();

    void OnBatchSell(CWidget* sender, ETouchPhase phase);
    void OnHide(CWidget* sender, ETouchPhase phase);

private:
    CInventoryPage* m_pPage;
    // Null where the layout has no text for that quality.
    CTextLabel* m_pCounts[QUALITIES] = {};
};
