#pragma once
// The VIP recharge page: built hidden at start with the six recharge tiers; nothing
// opens it, and its close button hides it.
#include "uikit/TScreenFrame.h"

#include <vector>

class CChongzhiItem;
class CLoadingBar;
class CScrollView;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;
struct SChongZhi;

class RechargePage : public TScreenFrame<RechargePage>
{
public:
    RechargePage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void ShuaChongZhi();
    void OnHide(CWidget* sender);

    const std::vector<const SChongZhi*>& GetTiers() const { return m_vecChongzhi; }

private:
    std::vector<const SChongZhi*> m_vecChongzhi;
    CWidget* m_pPanel2 = nullptr;
    CWidget* m_pPanel2_0 = nullptr;
    CTextLabel* m_pText2 = nullptr;
    CLoadingBar* m_pBar = nullptr;
    CScrollView* m_pScroll = nullptr;
};
