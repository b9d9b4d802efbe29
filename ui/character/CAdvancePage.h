#pragma once
// Page 3 of the forge window: turns four pieces of equipment of one level and quality,
// lying in the equipment bag with nothing done to them, into one piece of the next
// quality, for the quality's money. It waits for no result code: the advance answer's
// handler shows the new piece through ShowResult.
#include "uikit/TScreenFrame.h"
#include "model/CPropEquipment.h"
#include "ui/character/CRonglianPage.h"

#include <vector>

class CProp;
class CPropIcon;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class CAdvancePage : public TScreenFrame<CAdvancePage, CRonglianPage>
{
public:
    static constexpr int SLOTS = CPropEquipment::ADVANCE_ITEMS;

    CAdvancePage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void OnSelect(CWidget* sender);
    // Fills the slots and shows the price; a choice that cannot be advanced is refused
    // at once and empties the slots.
    void OnSelected(const std::vector<CProp*>& items);
    void OnOK(CWidget* sender);
    // The new piece of an advance, or null when the model refused it.
    void ShowResult(CProp* item);

    CPropIcon* GetSlotIcon(int slot) const { return m_pIcons[slot]; }
    CPropIcon* GetResultIcon() const { return m_pResultIcon; }

private:
    CPropIcon* m_pIcons[SLOTS] = {};
    CPropIcon* m_pResultIcon = nullptr;
    CTextLabel* m_pCost = nullptr;
    CSceneNode* m_pFxAnchor = nullptr;
};
