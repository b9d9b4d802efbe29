#pragma once
// The pet's aura panel: its four aura slots, each opening at a star of the pet, and an
// aura item from the goods put into an open slot through the item picker. The pet page
// builds it and opens it for its current pet; the server's answer redraws it.
#include "CommonFile/CReference.h"
#include "CommonFile/TClassTrigger1.h"
#include "uikit/CUIFrame.h"
#include "model/CPropPet.h"

#include <cstdint>

class CProp;
class CPropIcon;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;
struct SPropChangeEvent;

class CPetAuraPanel : public CUIFrame
{
public:
    CPetAuraPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void ShowPet(CPropPet* pet);
    void Refresh();
    void OnSelectAura(CPropIcon* icon);
    void OnSelectAura1(CWidget* frame);
    void OnHide();
    // The picker's choice.
    void OnSelected(CProp* item);
    void OnPropChanged(SPropChangeEvent* event);

    CPropIcon* GetIcon(int slot) const
    {
        return slot >= 0 && slot < CPropPet::AURA_COUNT ? m_pIcons[slot] : nullptr;
    }

private:
    // Owned by their host widgets.
    CPropIcon* m_pIcons[CPropPet::AURA_COUNT] = {};
    CTextLabel* m_pNames[CPropPet::AURA_COUNT] = {};
    CTextLabel* m_pDesc = nullptr;
    CTextLabel* m_pNeedStar = nullptr;
    CReference<CPropPet> m_pPet;
    uint8_t m_nChosen = 0;
    TClassTrigger1<CPetAuraPanel, SPropChangeEvent*> m_trgChanged;
};
