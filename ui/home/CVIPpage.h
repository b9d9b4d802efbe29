#pragma once
// The VIP privileges pager over the VIP page: one page per VIP level 1 to 15, turned
// by swipes or the previous and next buttons, each filled from its text file when it
// becomes the current page; a button leads to the store. Built by the VIP page; shown
// and hidden by its root directly, so it runs no visibility hook.
#include "uikit/TScreenFrame.h"

class CPageView;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class CVIPpage : public TScreenFrame<CVIPpage>
{
public:
    static constexpr int PAGES = 15;

    CVIPpage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void ShowVIPpage(CWidget* sender);
    void OnCancel(CWidget* sender);
    void ShowStore(CWidget* sender);
    void OnLeftVIP(CWidget* sender);
    void OnRightVIP(CWidget* sender);
    // Reads the current page's text again, whatever turned the page.
    void OnSwitchPageVIP();

    CTextLabel* GetLabel(int page) const { return page >= 0 && page < PAGES ? m_pLabels[page] : nullptr; }

private:
    CPageView* m_pPageView = nullptr;
    CTextLabel* m_pLabels[PAGES] = {};
};
