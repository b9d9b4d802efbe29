#pragma once
// One good of a shop grid (the store, the arena shop, the guild shop): its item icon,
// name and price, and its buy button. Boxes are clones of one template loaded once per process,
// made on demand by their grid and reused.
#include "uikit/CUIFrame.h"
#include "engine/Geometry.h"
#include "model/Commodity.h"

#include <cstdint>
#include <functional>

class CProp;
class CPropIcon;
class CSceneNode;
class CTextLabel;
class CWidget;

class CShopGoodsBox : public CUIFrame
{
public:
    static constexpr const char* LAYOUT = "gongyong/gongyongshangpinkuang/shangpinchushoukuang.csb";

    // A new clone of the shared box template; null when its layout does not load.
    static CWidget* GetRes();

    void OnCreated() override;

    // Where a touched icon of this box lies in the space of the box's list: the icon's
    // host, moved by the box and by the box's parent.
    SPoint IconPosition(const CPropIcon* icon) const;
    // The same for any node of the box (a touched button).
    SPoint PositionInList(const CSceneNode* node) const;

    uint32_t GetPrice() const { return m_nPrice; }
    uint16_t GetPropID() const { return m_nPropID; }

protected:
    // Adopts an existing clone of the template.
    explicit CShopGoodsBox(CWidget* host);

    // A new icon, then the good's item, name and price, and the buy button bound. A good
    // whose template is missing leaves the box empty and hidden, so nothing of an
    // earlier good stays on sale there; false then.
    bool ShowGood(const Commodity& good, std::function<void(CPropIcon*)> onIcon,
        std::function<void(CWidget*)> onBuy);
    // A new icon on the box's icon host, null without the host.
    CPropIcon* NewIcon(std::function<void(CPropIcon*)> onIcon);
    // The item's name and the price, and the good the box now sells.
    void ShowNameAndPrice(const CProp& item, uint32_t price);
    // The marker the store shows on a discounted good.
    CWidget* GetMark() const { return m_pImage4; }
    CWidget* GetBuyButton() const { return m_pBuy; }
    // The buy button's own sound, in place of the click sound.
    static void PlayCoinSound();

private:
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pPriceLabel = nullptr;
    CWidget* m_pImage4 = nullptr;
    CWidget* m_pImage2 = nullptr;
    CWidget* m_pBuy = nullptr;
    uint32_t m_nPrice = 0;
    uint16_t m_nPropID = 0;
};
