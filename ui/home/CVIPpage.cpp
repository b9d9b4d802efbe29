/*
 * Builds a pager of fifteen pages from numbered layout files and loads a page's text from a
 * numbered config file when that page becomes current. The arrow buttons only ask the page view to
 * scroll; the page view's event then calls OnSwitchPageVIP, which writes the text, so swipes and
 * buttons share one path. Page index, label slot, layout number and text number must stay in step,
 * the two file numbers being one higher than the index.
 */
#include "ui/home/CVIPpage.h"

#include "CommonFile/FileContent.h"
#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "engine/CLayoutLoader.h"
#include "engine/CPageView.h"
#include "engine/CPanel.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"
#include "ui/store/CStorePage.h"

#include <string>
#include <vector>

namespace {

const char* const LAYOUT = "VIPchengjiujunxian/viptubiao/vipxiangqing.csb";
const char* const PAGE_AREA = "Image_1:Image_10:Image_5";

} // namespace

CVIPpage::CVIPpage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}

void CVIPpage::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* area = FindChild<CWidget>(root, PAGE_AREA);
    m_pPageView = FindChild<CPageView>(area, "xinxidi:PageView_1");
    BindButton(root, "Image_1:Image_10:Button_2", [this](CWidget* sender) { OnCancel(sender); });

    // Index 0 loads vipxiangqing1.csb and index 14 loads vipxiangqing15.csb. A layout that fails
    // to load still adds an empty page, so the pages after it keep their index.
    for (int i = 0; m_pPageView && i < PAGES; ++i) {
        auto* page = new CPanel();
        page->SetContentSize(m_pPageView->GetContentSize());
        // The centre anchor makes GetAnchorPointInPoints give the middle of the page, where the
        // content is put; the anchor goes back to the corner before the page view takes the page.
        page->SetAnchorPoint({ 0.5f, 0.5f });
        const std::string path = "VIPchengjiujunxian/viptubiao/vipxiangqing" + std::to_string(i + 1) + ".csb";
        TRetained<CSceneNode> loaded(CLayoutLoader::Load(path, nullptr));
        if (CSceneNode* content = loaded ? loaded->GetFirstChild() : nullptr) {
            // Detaching drops the old parent's reference, so this one keeps the content alive
            // until the new page holds it.
            TRetained<CSceneNode> hold(content);
            content->RemoveFromParent(false);
            page->AddChild(content);
            content->SetPosition(page->GetAnchorPointInPoints());
            m_pLabels[i] = FindChild<CTextLabel>(content, "ScrollView_1:Text_1");
        }
        page->SetAnchorPoint({ 0.0f, 0.0f });
        m_pPageView->AddPage(page);
    }
    // The listener is added only at the end of this method, so the first page is filled by hand.
    OnSwitchPageVIP();

    BindButton(area, "xinxidi:Button_4", [this](CWidget* sender) { OnLeftVIP(sender); });
    BindButton(area, "xinxidi:Button_4_0", [this](CWidget* sender) { OnRightVIP(sender); });
    BindButton(
        area, "Button_3", [this](CWidget* sender) { ShowStore(sender); }, EClickSound::Play);
    if (m_pPageView)
        m_pPageView->AddEventListener([this](CPageView*, EPageViewEvent) { OnSwitchPageVIP(); });
}

void CVIPpage::ShowVIPpage(CWidget*)
{
    GetNode()->SetVisible(true);
}

void CVIPpage::OnCancel(CWidget*)
{
    GetNode()->SetVisible(false);
}

void CVIPpage::ShowStore(CWidget* sender)
{
    OnCancel(sender);
    if (CStorePage* store = CStorePage::Inst())
        store->ShowFullScreen();
}

void CVIPpage::OnLeftVIP(CWidget*)
{
    if (m_pPageView && m_pPageView->GetCurrentPageIndex() > 0)
        m_pPageView->ScrollToPage(m_pPageView->GetCurrentPageIndex() - 1);
}

void CVIPpage::OnRightVIP(CWidget*)
{
    // From index 13 this scrolls to 14; at 14 the sum is 15, not below PAGES, and nothing happens.
    if (m_pPageView && m_pPageView->GetCurrentPageIndex() + 1 < PAGES)
        m_pPageView->ScrollToPage(m_pPageView->GetCurrentPageIndex() + 1);
}

void CVIPpage::OnSwitchPageVIP()
{
    if (!m_pPageView)
        return;
    const size_t page = m_pPageView->GetCurrentPageIndex();
    CTextLabel* label = GetLabel(static_cast<int>(page));
    if (!label)
        return;
    std::vector<char> text;
    const std::string path = "config/VIP" + std::to_string(page + 1) + "xiangqing.txt";
    GetFileContent(text, path.c_str(), true);
    // The data pointer of an empty vector may be null, so an empty result clears the label with a
    // literal instead.
    label->SetString(text.empty() ? "" : text.data());
}
