#pragma once
// The forge window: one full-screen page of the main screen holding the six forge
// pages (decompose, strengthen, append, advance, foster, inherit) and a row of six
// tab buttons that switches between them. Built once, hidden, by the main screen;
// the current page survives hiding, so the window reopens on the page last used.
#include "uikit/TScreenFrame.h"

#include <cstdint>

class CRonglianPage;
class CSceneNode;
class CWidget;
class ILoadContext;

class CRonglianPanel : public TScreenFrame<CRonglianPanel>
{
public:
    static constexpr uint8_t PAGES = 6;
    enum : uint8_t
    {
        PAGE_DECOMPOSE = 0,
        PAGE_STRENGTHEN = 1,
        PAGE_APPEND = 2,
        PAGE_ADVANCE = 3,
        PAGE_FOSTER = 4,
        PAGE_INHERIT = 5,
    };

    CRonglianPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Shows the window as the full-screen page, then runs the current page's OnShow.
    void Show();
    // Makes page index (0 to 5) the current page; nothing for another index.
    void ShowPage(uint8_t index);
    // The page at index, null past the last.
    CRonglianPage* GetPage(uint8_t index) const;
    uint8_t GetCurrentPage() const { return m_nCurrent; }

    void OnSwitchPage(CWidget* sender);

private:
    CWidget* m_pTabs[PAGES] = {};
    CRonglianPage* m_pPages[PAGES] = {};
    uint8_t m_nCurrent = 0;
};
