#pragma once
// Page 0 of the forge window, the one it opens on first: breaks up to six pieces of
// equipment at once into materials and smelting value. Each time it is shown, and
// after each answer, it fills its six slots with the least valuable decomposable
// pieces of the equipment bag; the player may choose others in the equipment picker.
#include "CommonFile/TClassTrigger.h"
#include "ui/character/CRonglianPage.h"

#include <vector>

class CProp;
class CPropIcon;
class CSceneNode;
class CWidget;
class ILoadContext;

class CDecomposePage : public CRonglianPage
{
public:
    static constexpr int SLOTS = 6;

    CDecomposePage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnShow() override;

    // The equipment bag's decomposable pieces, lowest quality, then lowest level,
    // then highest template id first, into the slots.
    void AutoSelect();
    void OnSelect(CWidget* sender);
    // Slot i shows item i; the slots past the list are emptied.
    void OnSelected(const std::vector<CProp*>& items);
    void OnOK(CWidget* sender);
    void OnResult();

    CPropIcon* GetSlotIcon(int slot) const { return m_pIcons[slot]; }

    // Whether the page offers item: unworn and decomposable.
    static bool CanOffer(CProp* item);

private:
    TClassTrigger<CDecomposePage> m_trgResult;
    CPropIcon* m_pIcons[SLOTS] = {};
};
