#pragma once
// The attribute re-roll panel: the added values of a piece's four primary attributes
// are split anew, keeping their sum, for 5000 money (all of them) or for 50 diamonds
// (all but the locked ones, at most two). It shows the values, the player's money and
// diamonds and the two prices, checks what the player model would refuse, sends the
// re-roll and shows the new values when the piece's change event comes. Built once,
// hidden, by the main screen.
#include "uikit/TScreenFrame.h"
#include "engine/CCheckBox.h"
#include "model/CPropEquipment.h"
#include "ui/character/CItemOperationPanel.h"

class CPropIcon;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;
struct SPropChangeEvent;

class AttributeChangePanel : public TScreenFrame<AttributeChangePanel, CItemOperationPanel>
{
public:
    static constexpr int ATTRIBUTES = CPropEquipment::ADD_ATTR_COUNT;

    AttributeChangePanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Opens the panel for item (null: nothing) with no lock.
    void ShowPropEquipment(CPropEquipment* item);
    // The values, the player's money and diamonds, the prices and the lock boxes.
    void Refresh();

    // A lock box's tap, with the box's new state.
    void OnSelect(CCheckBox* box, ECheckBoxEvent event);
    // Re-roll for money, and for diamonds.
    void cAttributeChange(CWidget* sender);
    void sAttributeChange(CWidget* sender);
    void OnHide(CWidget* sender);
    void OnPropChanged(SPropChangeEvent* event) override;

private:
    // Enables the boxes that may take a lock: none beside two locks, none of a 0 value.
    void EnableLockBoxes();
    void SendChange(bool useLocks, unsigned int payType);

    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pScore = nullptr;
    CTextLabel* m_pValues[ATTRIBUTES] = {};
    CTextLabel* m_pMoney = nullptr;
    CTextLabel* m_pDiamonds = nullptr;
    CTextLabel* m_pMoneyPrice = nullptr;
    CTextLabel* m_pDiamondPrice = nullptr;
    CTextLabel* m_pProfession = nullptr;
    CCheckBox* m_pLockBoxes[ATTRIBUTES] = {};
    bool m_bLocks[ATTRIBUTES] = {};
    CPropIcon* m_pIcon = nullptr;
};
