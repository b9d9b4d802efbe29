#pragma once
// The contents of a sale row's gift box: up to twelve items of the box's drop group,
// each with its largest amount, and a description pop-up for each. Built once by the
// main screen, above the sale page; shown by a sale row's icon.
#include "uikit/TScreenFrame.h"
#include "engine/Geometry.h"

class CProp;
class CPropIcon;
class CSceneNode;
class CWidget;
class ILoadContext;
class ItemDescriptionPopup;
struct SWelfareData;

class PackageContentsPage : public TScreenFrame<PackageContentsPage>
{
public:
    static constexpr const char* LAYOUT = "huodong/xianshixiangoulibaoneirong.csb";
    static constexpr int CELLS = 12;
    // Where the description box goes, from the clicked cell.
    static constexpr float DETAILS_DX = -50.0f;
    static constexpr float DETAILS_DY = 185.0f;

    PackageContentsPage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // The cells from the gift box of the row's item.
    void Refresh(const SWelfareData* row);
    void OnClickProp(CPropIcon* icon);
    void RefreshItemDetails(const SPoint& position, CProp* item);

    void OnHide(CWidget* sender);

    CWidget* GetCell(int i) const;

private:
    CWidget* m_pCells = nullptr;
    ItemDescriptionPopup* m_pItemDetails = nullptr;
};
