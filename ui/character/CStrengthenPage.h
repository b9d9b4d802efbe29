#pragma once
// Page 1 of the forge window: raises the strengthen level of one piece of equipment
// by one step for the next level's money and materials, with the level's success
// chance, or certainly with the optional material switched on. Opened from the
// equipment page's cloak button it becomes the cloak view (SelectCloak), which shows
// the cloak's level, experience and costs and strengthens the cloak instead.
#include "CommonFile/TClassTrigger1.h"
#include "ui/character/CForgeCosts.h"
#include "ui/character/CRonglianPage.h"

#include <vector>

class CLoadingBar;
class CProp;
class CPropIcon;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class CStrengthenPage : public CRonglianPage
{
public:
    static constexpr int MARKERS = 12;

    CStrengthenPage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Shows item (null or not equipment: nothing) with its next level's costs and
    // leaves the cloak view.
    void Select(CProp* item);
    // The cloak view; nothing changes without a cloak or its row.
    void SelectCloak();

    void OnSelect(CWidget* sender);
    void OnSelected(const std::vector<CProp*>& items);
    void OnSwitchOptionalMaterial(CWidget* sender);
    void OnOK(CWidget* sender);
    void OnResult(unsigned int code);

    bool IsCloakView() const { return m_bCloak; }
    CPropIcon* GetMainIcon() const { return m_pMainIcon; }

private:
    void ShowMarkers(unsigned int level);
    void ShowCloakIcon(CPropIcon* icon, const char* layout, unsigned int level);

    TClassTrigger1<CStrengthenPage, unsigned int> m_trgResult;
    CPropIcon* m_pMainIcon = nullptr;
    CPropIcon* m_pPreviewIcon = nullptr;
    CForgeCosts m_Costs;
    CWidget* m_pMarkers[MARKERS] = {};
    CWidget* m_pBarHolder = nullptr;
    CLoadingBar* m_pBar = nullptr;
    CTextLabel* m_pBarLabel = nullptr;
    CSceneNode* m_pFxAnchor = nullptr;
    bool m_bCloak = false;
};
