#pragma once
// The main player's equipment tab: the character sheet bound to the main player, with a
// marker on every worn item's icon for which the equipment bag holds a stronger piece
// the player may wear, a slot tap that opens the worn item's details or the equipment
// picker, the amulet button (the amulet exchange, with a red dot while the next level
// is affordable), the cloak button (a popup of the cloak level's values with a shortcut
// to the forge) and the achievement title's art. Built once by the main screen as a tab
// page; it binds on its first show, and again on the first show after ReInit.
#include "CommonFile/TClassTrigger1.h"
#include "uikit/MainPlayerWatch.h"
#include "uikit/TScreenFrame.h"
#include "engine/TRetained.h"
#include "ui/character/CPlayerInfo.h"

#include <cstdint>
#include <string>

class CSceneNode;
class CWidget;
class ILoadContext;
struct SPropChangeEvent;

class CEquipmentPage : public TScreenFrame<CEquipmentPage, CPlayerInfo>
{
public:
    static constexpr int TITLES = 15;
    static constexpr uint8_t ALL_SLOTS = 255;
    // The better-item marker's tag on an icon's root.
    static constexpr int MARKER_TAG = 1;

    CEquipmentPage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnSetVisible(bool visible) override;
    void OnSelectEquipIndex(uint8_t slot) override;

    // Forgets the binding: the next show binds the page to the main player again.
    void ReInit();
    // The better-item marker of one slot (0 to 9), or of all of them (ALL_SLOTS).
    void CheckNew(uint8_t slot);
    void OnPropEventCheckNew(SPropChangeEvent* event);
    // One pulse of the amulet button's red dot.
    void XinHufu();
    void MyAchievement();

    void OnShowAmulet(CWidget* sender);
    void OnShowCloak(CWidget* sender);
    void OnCloakNodeClose(CWidget* sender);
    void OnCloakQianghua(CWidget* sender);

private:
    void SetMarker(uint8_t slot, bool shown);

    std::string m_strTitlePaths[TITLES];
    CWidget* m_pTitleHolder = nullptr;
    CWidget* m_pAmuletButton = nullptr;
    // Built on the first tap and filled again on every tap after.
    TRetained<CWidget> m_pCloakPopup;
    bool m_bBound = false;
    TClassTrigger1<CEquipmentPage, SPropChangeEvent*> m_trgProp;
    MainPlayerWatch m_Watch;
};
