/*
 * Builds the six forge pages in one container and keeps a single page and its tab current. A tab
 * click goes through OnSwitchPage to ShowPage, which moves m_nCurrent and swaps the visible page.
 * OnShow and OnHide are tied to the window being visible: ShowPage calls them only while it is
 * shown, and Show calls OnShow for the page that is current when the window opens.
 */
#include "ui/character/CRonglianPanel.h"

#include "uikit/BindWidget.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "engine/CSoundPlayer.h"
#include "engine/CWidget.h"
#include "ui/character/CAdvancePage.h"
#include "ui/character/CAppendPage.h"
#include "ui/character/CDecomposePage.h"
#include "ui/character/CFosterPage.h"
#include "ui/character/CInheritPage.h"
#include "ui/character/CStrengthenPage.h"

namespace {

const char* const LAYOUT = "ronglian/ronglianzhuye.csb";
const char* const CONTAINER = "rongliangongyongheidi:Panel_2";
const char* const TAB_BAR = "rongliangongyongheidi:rongliangongyongdi";

} // namespace

CRonglianPanel::CRonglianPanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CRonglianPanel::OnCreated()
{
    CSoundPlayer::Inst().PreloadEffect("music/Ronglian.wav");
    CWidget* root = GetNode();
    CSceneNode* container = FindChild<CSceneNode>(root, CONTAINER);
    // Without the container the page pointers stay null, which is why each later use of a page
    // tests it first.
    if (container) {
        // In page order: the tab of index i shows page i.
        m_pPages[PAGE_DECOMPOSE] = new CDecomposePage(m_pLoadContext, container);
        m_pPages[PAGE_STRENGTHEN] = new CStrengthenPage(m_pLoadContext, container);
        m_pPages[PAGE_APPEND] = new CAppendPage(m_pLoadContext, container);
        m_pPages[PAGE_ADVANCE] = new CAdvancePage(m_pLoadContext, container);
        m_pPages[PAGE_FOSTER] = new CFosterPage(m_pLoadContext, container);
        m_pPages[PAGE_INHERIT] = new CInheritPage(m_pLoadContext, container);
    }
    CSceneNode* bar = FindChild<CSceneNode>(root, TAB_BAR);
    for (uint8_t i = 0; i < PAGES; ++i) {
        // The tab's tag is its page index, and OnSwitchPage reads the same tag back on a click.
        m_pTabs[i] = dynamic_cast<CWidget*>(bar ? bar->GetChildByTag(i) : nullptr);
        BindButton(
            m_pTabs[i], [this](CWidget* w) { OnSwitchPage(w); }, EClickSound::Play);
        if (m_pTabs[i]) {
            m_pTabs[i]->SetEnabled(i != m_nCurrent);
            m_pTabs[i]->SetBright(i == m_nCurrent);
        }
        if (m_pPages[i])
            m_pPages[i]->SetVisible(i == m_nCurrent);
    }
    root->SetVisible(false);
}

void CRonglianPanel::Show()
{
    // The window is shown first because OnShow is meant for a visible page of a visible window.
    ShowFullScreen();
    if (m_pPages[m_nCurrent])
        m_pPages[m_nCurrent]->OnShow();
}

void CRonglianPanel::ShowPage(uint8_t index)
{
    if (index >= PAGES || index == m_nCurrent)
        return;
    // In a hidden window only the tabs and page visibility change. After ShowPage(3) on a hidden
    // window, the next Show runs OnShow for page 3.
    const bool shown = GetNode() && GetNode()->IsVisible();
    CRonglianPage* old = m_pPages[m_nCurrent];
    // The old page gets OnHide while it is still visible and still the current one.
    if (old && shown)
        old->OnHide();
    if (m_pTabs[m_nCurrent]) {
        m_pTabs[m_nCurrent]->SetEnabled(true);
        m_pTabs[m_nCurrent]->SetBright(false);
    }
    if (old)
        old->SetVisible(false);
    m_nCurrent = index;
    // A disabled bright tab marks the current page, which cannot be clicked again.
    if (m_pTabs[index]) {
        m_pTabs[index]->SetEnabled(false);
        m_pTabs[index]->SetBright(true);
    }
    CRonglianPage* page = m_pPages[index];
    if (page) {
        page->SetVisible(true);
        if (shown)
            page->OnShow();
    }
}

CRonglianPage* CRonglianPanel::GetPage(uint8_t index) const
{
    return index < PAGES ? m_pPages[index] : nullptr;
}

void CRonglianPanel::OnSwitchPage(CWidget* sender)
{
    // A tag outside the six tabs is no page.
    const int tag = sender ? sender->GetTag() : -1;
    // The range is tested before the cast, since a tag of 256 would narrow to 0 and open the first
    // page.
    if (tag >= 0 && tag < PAGES)
        ShowPage(static_cast<uint8_t>(tag));
}
