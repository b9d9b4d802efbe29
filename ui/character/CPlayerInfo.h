#pragma once
// The character sheet: one bound player's name, level, profession figures, combat power,
// first sixteen attributes, ten worn items, amulet and cloak art, kept current from the
// bound player's events. It loads no layout: a derived screen loads one holding the
// sheet's widgets and calls OnCreated. Binding again drops the old triggers first.
#include "CommonFile/TClassTrigger.h"
#include "CommonFile/TClassTrigger1.h"
#include "uikit/CUIFrame.h"
#include "data/ECharAttribute.h"

#include <cstdint>
#include <memory>

class CPlayer;
class CPropEquipment;
class CPropIcon;
class CSceneNode;
class CTextLabel;
class CWidget;
struct SPropChangeEvent;

class CPlayerInfo : public CUIFrame
{
public:
    static constexpr int SLOTS = 10;
    static constexpr int ATTRIBUTES = 16;
    // Art in a holder is drawn at this size and scaled to the holder.
    static constexpr float ART_SIZE = 100.0f;

    CPlayerInfo();
    ~CPlayerInfo() override;

    void OnCreated() override;
    // A tap on equipment slot 0 to 9; nothing here.
    virtual void OnSelectEquipIndex(uint8_t) { }

    // Null only unbinds; the widgets keep what they showed.
    void SetPlayer(CPlayer* player);
    // The bound player's worn item of the slot; null for an empty slot or one above 9.
    CPropEquipment* GetEquipment(uint8_t slot) const;
    // Null for a slot above 9 or one the layout lacks.
    CPropIcon* GetPropIcon(uint8_t slot) const;

    void Refresh();
    void RefreshZhanli();
    void RefreshAttr(ECharAttribute attribute);
    void RefreshAmulet();
    void RefreshCloak();
    void OnPropEvent(SPropChangeEvent* event);
    void OnClickProp(CPropIcon* sender);
    void OnClickProp1(CWidget* sender);

    // The art of an amulet or cloak level in its holder, scaled to it; the holder is
    // left empty for level 0 or a level without a row.
    static void PlaceAmuletArt(CWidget* holder, uint8_t level);
    static void PlaceCloakArt(CWidget* holder, uint8_t level);
    // Minimum attack, separator and maximum attack read as one line, whatever the widths.
    static void LayOutAttackLine(CTextLabel* low, CTextLabel* separator, CTextLabel* high);

private:
    static void PlaceArt(CWidget* holder, const char* layout);
    void UnregisterAll();

    CPlayer* m_pPlayer = nullptr;
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pLevel = nullptr;
    CTextLabel* m_pZhanli = nullptr;
    CWidget* m_pFigureA = nullptr;
    CWidget* m_pFigureB = nullptr;
    CTextLabel* m_pAttrs[ATTRIBUTES] = {};
    CTextLabel* m_pSeparator = nullptr;
    // Owned by their roots, the slot frames' first children.
    CPropIcon* m_pIcons[SLOTS] = {};
    CWidget* m_pAmuletHolder = nullptr;
    CWidget* m_pCloakHolder = nullptr;

    TClassTrigger<CPlayerInfo> m_trgZhanli;
    TClassTrigger<CPlayerInfo> m_trgRefresh;
    TClassTrigger<CPlayerInfo> m_trgCloak;
    TClassTrigger1<CPlayerInfo, SPropChangeEvent*> m_trgProp;
    std::unique_ptr<TClassTrigger1<CPlayerInfo, ECharAttribute>> m_trgAttrs[ATTRIBUTES];
};
