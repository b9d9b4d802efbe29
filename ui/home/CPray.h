#pragma once
// The prayer lottery: one draw or ten at once, sent to the server, which picks the
// prizes; its answers reveal them on a chest effect over the dimmed main screen. A
// countdown to the next free draw runs every second for as long as the page exists,
// shown or not, and marks this page and the home page while the free draw is due.
// Built once by the main screen and hidden; the home page opens it full screen.
#include "CommonFile/TClassTrigger.h"
#include "uikit/MainPlayerWatch.h"
#include "uikit/TScreenFrame.h"
#include "model/PrayerPrices.h"

#include <cstdint>

class CPropIcon;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class CPray : public TScreenFrame<CPray>
{
public:
    static constexpr int TEN = PRAY_TEN;
    static constexpr int TICK_MS = 1000;
    // The goods that pay for a single draw instead of diamonds.
    static constexpr uint16_t PRAYER_GOODS = 6;

    CPray(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnSetVisible(bool visible) override;

    // The answers' prizes, whether or not the page is shown.
    void showPrize(unsigned short templateId, unsigned char count);
    void showPrizeTen(const unsigned short* templateIds, const unsigned char* counts);

    void LuckyDrawOne(CWidget* sender);
    void LuckyDrawTen(CWidget* sender);
    void RefreshDiamon();
    void RefreshFreeTime();
    void XinPray();

    // The prices of one draw and of ten (model/PrayerPrices.h).
    static unsigned short ShowQifuDiamondOne();
    static unsigned int ShowQifuDiamondTen();

    CPropIcon* GetPrizeIcon() const { return m_pPrize; }
    CPropIcon* GetPrizeTenIcon(int i) const { return i >= 0 && i < TEN ? m_pPrizeTen[i] : nullptr; }

private:
    void Draw(int draws);
    // The chest effect on the dimmed screen, its "Panel_2" returned; null (and no
    // dimming) when the effect cannot be built.
    static CSceneNode* OpenChest(const char* effect);

    CPropIcon* m_pPrize = nullptr;
    CPropIcon* m_pPrizeTen[TEN] = {};
    CTextLabel* m_pOnePrice = nullptr;
    CTextLabel* m_pTenPrice = nullptr;
    CTextLabel* m_pDiamond = nullptr;
    TClassTrigger<CPray> m_trgDiamond;
    CTextLabel* m_pCountdown = nullptr;
    TClassTrigger<CPray> m_trgFreeTime;
    // Declared after the trigger it follows.
    MainPlayerWatch m_Watch;
};
