#pragma once
// Page 2 of the forge window: raises the append level of one piece of equipment by
// one step for the next level's money and materials, with the level's success chance,
// or certainly with the optional material switched on.
#include "CommonFile/TClassTrigger1.h"
#include "ui/character/CForgeCosts.h"
#include "ui/character/CRonglianPage.h"

#include <vector>

class CProp;
class CPropIcon;
class CSceneNode;
class CWidget;
class ILoadContext;

class CAppendPage : public CRonglianPage
{
public:
    CAppendPage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Shows item (null or not equipment: nothing) with its next level's costs.
    void Select(CProp* item);

    void OnSelect(CWidget* sender);
    void OnSelected(const std::vector<CProp*>& items);
    void OnSwitchOptionalMaterial(CWidget* sender);
    void OnOK(CWidget* sender);
    void OnResult(unsigned int code);

private:
    TClassTrigger1<CAppendPage, unsigned int> m_trgResult;
    CPropIcon* m_pMainIcon = nullptr;
    CPropIcon* m_pResultIcon = nullptr;
    CForgeCosts m_Costs;
    CWidget* m_pBarHolder = nullptr;
    CSceneNode* m_pFxAnchor = nullptr;
};
