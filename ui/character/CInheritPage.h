#pragma once
// Page 5 of the forge window: moves one kind of enhancement from a source piece of
// equipment to a target piece: the strengthen level, the append level, the fostered
// added values or one quality step. The player ticks the kind, chooses the two pieces
// the kind fits, sees the price and confirms.
#include "CommonFile/TClassTrigger1.h"
#include "engine/CCheckBox.h"
#include "ui/character/CRonglianPage.h"

#include <cstdint>
#include <vector>

class CProp;
class CPropIcon;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class CInheritPage : public CRonglianPage
{
public:
    static constexpr uint8_t KINDS = 4;

    CInheritPage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Open the picker for the source or for the target.
    void OnSelect1(CWidget* sender);
    void OnSelect2(CWidget* sender);
    // Whether item fits the current kind in the slot being chosen.
    bool SelectFilterFunc(CProp* item) const;
    void OnSelected(const std::vector<CProp*>& items);
    void OnSelectType(CCheckBox* box, ECheckBoxEvent event);
    void OnOK(CWidget* sender);
    void OnResult(unsigned int code);

private:
    void OpenPicker(bool source);
    void ShowPrice();
    void Clear();

    TClassTrigger1<CInheritPage, unsigned int> m_trgResult;
    CPropIcon* m_pSource = nullptr;
    CPropIcon* m_pTarget = nullptr;
    bool m_bChoosingSource = true;
    uint8_t m_nKind = 0;
    CCheckBox* m_pBoxes[KINDS] = {};
    CTextLabel* m_pCost = nullptr;
    CTextLabel* m_pSecond = nullptr;
    CSceneNode* m_pFxAnchor = nullptr;
};
