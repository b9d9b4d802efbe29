#pragma once
// The inventory page's filter: what the equipment tab shows (everything, one equipment
// type or one quality), each choice with how many pieces of the equipment bag it holds.
// Built by the page on its root; the page shows it.
#include "uikit/CUIFrame.h"
#include "engine/CWidget.h"

class CInventoryPage;
class CTextLabel;
class ILoadContext;

class CInventoryFilter : public CUIFrame
{
public:
    // Filter types 0 to 16, as the page's (see CInventoryPage).
    static constexpr int TYPES = 17;

    CInventoryFilter(ILoadContext* ctx, CInventoryPage* page);

    void OnCreated() override;

    // The counts of the equipment bag as it is now.
    void Refresh();

    void OnSetFilterType(CWidget* sender, ETouchPhase phase);
    void OnHide(CWidget* sender, ETouchPhase phase);

private:
    CInventoryPage* m_pPage;
    // Null where the layout has no button for that type.
    CTextLabel* m_pCounts[TYPES] = {};
};
