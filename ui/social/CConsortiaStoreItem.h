#pragma once
// One good of the guild shop's grid, sold for guild contribution.
#include "uikit/CShopGoodsBox.h"
#include "model/Commodity.h"

#include <cstdint>

class CPropIcon;
class CWidget;

class CConsortiaStoreItem : public CShopGoodsBox
{
public:
    CConsortiaStoreItem(CWidget* host, uint8_t unused);

    void RefreshWuping(Commodity good);
    void OnClickProp(CPropIcon* icon);
    // No confirmation: the purchase goes out at once when the contribution suffices.
    void SallWuping(CWidget* sender);
};
