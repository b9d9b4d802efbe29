#pragma once
// The artifact fuse panel: an artifact with one of its two levels (the target) is
// fused with a material artifact of the same equipment type and the other kind, picked
// in the equipment picker, for 50000 money; afterwards the target carries both
// levels. It checks what the player model would refuse, sends the fuse, and shows the
// fused item when the target's change event comes. Built once, hidden, by the main
// screen.
//
// The material is held by counted reference: one that leaves the equipment bag
// meanwhile (sold, devoured, put on) empties its slot, as the fuse itself does.
#include "CommonFile/CReference.h"
#include "uikit/TScreenFrame.h"
#include "ui/character/CItemOperationPanel.h"

#include <vector>

class CProp;
class CPropEquipment;
class CPropIcon;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;
struct SPropChangeEvent;

class ArtifactFusePanel : public TScreenFrame<ArtifactFusePanel, CItemOperationPanel>
{
public:
    ArtifactFusePanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Opens the panel for target (null: nothing) with no material and no result.
    void ShowPropEquipment(CPropEquipment* target);

    void OnSelect(CWidget* sender);
    void OnOK(CWidget* sender);
    void OnHide(CWidget* sender);
    // The picker's answer: its one item becomes the material.
    void OnSelected(const std::vector<CProp*>& items);
    void OnPropChanged(SPropChangeEvent* event) override;

private:
    // Whether candidate may be fused into the target.
    bool IsMaterial(CProp* candidate) const;
    void SetMaterial(CProp* material);

    CTextLabel* m_pTargetName = nullptr;
    CTextLabel* m_pMaterialName = nullptr;
    CTextLabel* m_pResultName = nullptr;
    CWidget* m_pEffectHost = nullptr;
    CPropIcon* m_pTargetIcon = nullptr;
    CPropIcon* m_pMaterialIcon = nullptr;
    CReference<CProp> m_pMaterial;
    CPropIcon* m_pResultIcon = nullptr;
};
