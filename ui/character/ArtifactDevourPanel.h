#pragma once
// The artifact devour panel: an artifact (the target) devours up to four other
// artifacts from the equipment bag, picked in the equipment picker or chosen
// automatically, for experience on the level each feeds. It shows the target's levels,
// experience and the experience the next levels need, and what the choice costs;
// it checks what the player model would refuse and sends the devour, and the target's
// change event afterwards empties the slots. Built once, hidden, by the main screen.
//
// The materials are held by counted reference: one that leaves the equipment bag
// meanwhile (sold, devoured, put on) empties its slot.
#include "CommonFile/CReference.h"
#include "uikit/TScreenFrame.h"
#include "model/CPropEquipment.h"
#include "ui/character/CItemOperationPanel.h"

#include <vector>

class CLoadingBar;
class CProp;
class CPropIcon;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;
struct SPropChangeEvent;

class ArtifactDevourPanel : public TScreenFrame<ArtifactDevourPanel, CItemOperationPanel>
{
public:
    static constexpr int SLOTS = CPropEquipment::DEVOUR_ITEMS;

    ArtifactDevourPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Opens the panel for target (null: nothing) with four empty slots.
    void ShowPropEquipment(CPropEquipment* target);
    // The target's levels, experience, needed experience and bars.
    void Refresh();

    void OnSelect(CWidget* sender);
    void AutoSelect(CWidget* sender);
    void OnOK(CWidget* sender);
    void OnHide(CWidget* sender);
    // The picker's answer: the first four items fill the slots, the rest empty.
    void OnSelected(const std::vector<CProp*>& items);
    void OnPropChanged(SPropChangeEvent* event) override;

private:
    // Whether candidate may be devoured by the target.
    bool IsMaterial(CProp* candidate) const;
    void ClearMaterials();
    void ShowCost();

    CTextLabel* m_pCost = nullptr;
    CTextLabel* m_pExp[2] = {};
    CTextLabel* m_pNeeded[2] = {};
    CTextLabel* m_pLevel[2] = {};
    CLoadingBar* m_pBar[2] = {};
    CPropIcon* m_pTargetIcon = nullptr;
    CPropIcon* m_pMaterialIcons[SLOTS] = {};
    CReference<CProp> m_pMaterials[SLOTS];
};
