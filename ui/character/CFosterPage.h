#pragma once
// Page 4 of the forge window: fosters one piece of equipment, for the money and the
// material of the player's VIP step, and after each answer shows the piece's four
// added values before and after, marking those that changed.
#include "CommonFile/TClassTrigger1.h"
#include "ui/character/CRonglianPage.h"

#include <vector>

class CProp;
class CPropIcon;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class CFosterPage : public CRonglianPage
{
public:
    static constexpr int VALUES = 4;

    CFosterPage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Shows item (null or not equipment: nothing), its added values and the price;
    // the same item again compares its values with those it showed before.
    void Select(CProp* item);

    void OnSelect(CWidget* sender);
    void OnSelected(const std::vector<CProp*>& items);
    void OnOK(CWidget* sender);
    void OnResult(unsigned int code);

private:
    void Clear();

    TClassTrigger1<CFosterPage, unsigned int> m_trgResult;
    CPropIcon* m_pMainIcon = nullptr;
    CPropIcon* m_pMaterials[4] = {};
    CTextLabel* m_pBefore[VALUES] = {};
    CTextLabel* m_pAfter[VALUES] = {};
    CWidget* m_pMarkers[VALUES] = {};
    CTextLabel* m_pCost = nullptr;
    CSceneNode* m_pFxAnchor = nullptr;
};
