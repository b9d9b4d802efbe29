#pragma once
// The pets tab of the main screen: the owned pets in a strip, and the current one (the
// summoned pet when the page opens) with its portrait, name, level, combat power,
// stars, 31 attributes on a fold-out panel, ten equipment slots (marked where the bag
// holds a better piece) and four auras; it summons and unsummons the pet and opens its
// skill view. It reads the main player and follows its item events while shown.
#include "CommonFile/CReference.h"
#include "CommonFile/TClassTrigger.h"
#include "CommonFile/TClassTrigger1.h"
#include "uikit/CUIFrame.h"
#include "uikit/MainPlayerWatch.h"
#include "data/ECharAttribute.h"
#include "engine/CWidget.h"
#include "model/CPropPet.h"
#include "model/EPropType.h"

#include <cstdint>
#include <vector>

class CPetAdvance;
class CPetAuraPanel;
class CPetFangSheng;
class CPetFoster;
class CPropIcon;
class CPropTemplate;
class CScrollView;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;
struct SPropChangeEvent;

class CPetPage : public CUIFrame
{
public:
    static constexpr uint8_t ALL_SLOTS = 255;
    static constexpr int STARS = 10;

    CPetPage(ILoadContext* ctx, CSceneNode* parent);
    ~CPetPage() override;

    void OnCreated() override;
    void OnSetVisible(bool visible) override;

    void RefreshPetInventory();
    void RefreshCurPet();
    void RefreshSelectPet();
    void SetCurPet(CPropPet* pet);
    // The better-equipment mark of one slot (0 to 9), or of all for ALL_SLOTS.
    void CheckNew(uint8_t slot);
    // A new copy of the pet template's portrait; null without one.
    static CWidget* GetPortraitRes(CPropTemplate* t);

    void OnPropEvent(SPropChangeEvent* event);
    // One step of the attribute panel's fold.
    void Update();

    void OnSelectPet(CPropIcon* icon);
    void OnSelectPetEquipment(CPropIcon* icon);
    void OnSelectPetEquipment1(CWidget* frame);
    void OnSwitchAttrPanel();
    void OnSummon(ETouchPhase phase);
    void OnUnSummon(ETouchPhase phase);
    void OnShowPetSkill();
    void OnShowPetFoster();
    void OnShowPetAdvance();
    void OnShowPetAuraPanel();
    void OnShowFangSheng();

    CPropIcon* GetEquipmentIcon(int slot) const;

private:
    CScrollView* m_pPetList = nullptr;
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pLevel = nullptr;
    CTextLabel* m_pZhanli = nullptr;
    CWidget* m_pPortraitHost = nullptr;
    CWidget* m_pStars[STARS] = {};
    CWidget* m_pUnSummon = nullptr;
    CWidget* m_pSummon = nullptr;
    CTextLabel* m_pAttrs[CHAR_ATTR_COUNT] = {};
    CTextLabel* m_pAttack = nullptr;
    CWidget* m_pAttrPanel = nullptr;
    bool m_bAttrPanelOpen = false;
    // Owned by their host widgets.
    CPropIcon* m_pEquipIcons[EQUIP_SLOT_COUNT] = {};
    CPropIcon* m_pAuraIcons[CPropPet::AURA_COUNT] = {};
    std::vector<CPropIcon*> m_vecPetIcons;
    // The pet panels, owned by their widgets under the page's root.
    CPetFoster* m_pFoster = nullptr;
    CPetAdvance* m_pAdvance = nullptr;
    CPetAuraPanel* m_pAuras = nullptr;
    CPetFangSheng* m_pFangSheng = nullptr;

    TClassTrigger1<CPetPage, SPropChangeEvent*> m_trgProp;
    TClassTrigger<CPetPage> m_trgFold;
    // Declared after the trigger it follows.
    MainPlayerWatch m_Watch;
    CReference<CPropPet> m_pCurPet;
};
