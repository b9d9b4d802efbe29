#pragma once
// One good of the arena shop's grid, sold for reputation.
#include "uikit/CShopGoodsBox.h"
#include "model/Commodity.h"

#include <cstdint>

class CPropIcon;
class CWidget;

class COfflinePvShopItem : public CShopGoodsBox
{
public:
    COfflinePvShopItem(CWidget* host, uint8_t unused);

    void RefreshZhuangBei(Commodity good);
    void OnClickProp(CPropIcon* icon);
    void SallZhuangBei(CWidget* sender);
};
