#pragma once
// The amulet exchange: ten level cards bought one level at a time for smelting value,
// the player's points, and buttons that open a level's values in the amulet view. A
// one-second refresh, running from the build for as long as the screen lives, keeps
// the points current and pulses red dots here, on the home hub and on the equipment
// page while the next level is affordable. The server decides every exchange; its
// answer's handler applies a bought level through AddAmuletData.
#include "CommonFile/TClassTrigger.h"
#include "uikit/TScreenFrame.h"
#include "model/AmuletBonus.h"

#include <cstdint>

class CAmuletPage;
class CListView;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class CAmulet : public TScreenFrame<CAmulet>
{
public:
    // Card i stands for amulet level i + 1.
    static constexpr int CARDS = 10;
    static constexpr uint8_t MAX_LEVEL = AMULET_MAX_LEVEL;
    static constexpr int REFRESH_MS = 1000;

    CAmulet(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnSetVisible(bool visible) override;

    void OnAmulet();
    void InitButton();
    void RefreshRonglianzhi();
    void ExchangeAmulet(CWidget* sender);
    void ShowHufuShuxing(CWidget* sender);
    // A bought level (1 to 10) on the cards and in the main character's base values.
    void AddAmuletData(uint16_t level);

    // Card i's panel ("Image_9:Panel_2"); null outside 0 to 9.
    CWidget* GetCardPanel(int card) const;

private:
    struct SCard
    {
        CWidget* Card = nullptr;
        CWidget* Exchange = nullptr;
        CWidget* Panel = nullptr;
        CWidget* View = nullptr;
        CWidget* View2 = nullptr; // cards 1 to 9
    };

    CListView* m_pList = nullptr;
    CTextLabel* m_pPoints = nullptr;
    SCard m_Cards[CARDS];
    // Owned by its root, a child of this screen's root.
    CAmuletPage* m_pAmuletPage = nullptr;
    uint8_t m_nLevel = 0;
    TClassTrigger<CAmulet> m_trgRefresh;
};
