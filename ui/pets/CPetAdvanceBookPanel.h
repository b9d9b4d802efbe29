#pragma once
// The advance-book composition panel: pet advance books are made into books of the
// next kind of the chain, one at a time for the chosen kind or all at once. It shows
// the first five kinds as check boxes with the stock of each and the money the next
// kind costs. Opened from the inventory page and from the pet advance panel.
#include "CommonFile/TClassTrigger.h"
#include "uikit/TScreenFrame.h"

#include <cstdint>

class CButton;
class CCheckBox;
class CSceneNode;
class CTextLabel;
class ILoadContext;

class CPetAdvanceBookPanel : public TScreenFrame<CPetAdvanceBookPanel>
{
public:
    static constexpr int KINDS = 5;

    CPetAdvanceBookPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void Show();
    void Refresh();
    void OnSelect(CCheckBox* sender, bool selected);
    void OnMakeOne();
    void OnMakeAll();
    void OnHide();
    void OnResult();

private:
    void RefreshCost();

    uint8_t m_nChosen = 0;
    CCheckBox* m_pBoxes[KINDS] = {};
    CButton* m_pStocks[KINDS] = {};
    CTextLabel* m_pCost = nullptr;
    TClassTrigger<CPetAdvanceBookPanel> m_trgResult;
};
