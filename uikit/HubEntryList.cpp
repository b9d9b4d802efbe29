/*
 * Fills a scroll or list view with one widget per layout, then reaches the entries by index. Build
 * has to run first, as it sets the list and the slots the other methods read. IsListed is the
 * gate: TakeOut and GetButton ask it, and ShowRedDot goes through GetButton, so an index out of
 * range, an empty slot or an entry taken out leads to no action.
 */
#include "uikit/HubEntryList.h"

#include "uikit/CFxManager.h"
#include "uikit/CUIFrame.h"
#include "engine/CListView.h"
#include "engine/CWidget.h"

namespace {

constexpr const char* RED_DOT_FX = "liaotianxitong/Fx/xin.csb";
constexpr int RED_DOT_TAG = 0;

CWidget* FirstWidget(const CSceneNode* node)
{
    return node && node->GetChildrenCount() > 0 ? dynamic_cast<CWidget*>(node->GetChildren().front())
                                                : nullptr;
}

} // namespace

void HubEntryList::Build(CScrollView* list, const char* const* layouts, size_t count, ILoadContext* ctx)
{
    m_pList = list;
    // Every layout gets a slot, even one that fails to load, so an index always matches its
    // layout's number.
    m_vecEntries.assign(count, TRetained<CWidget>());
    if (!list)
        return;
    auto* listView = dynamic_cast<CListView*>(list);
    for (size_t i = 0; i < count; ++i) {
        CWidget* entry = CUIFrame::GetRes(layouts[i], ctx);
        if (!entry)
            continue;
        m_vecEntries[i] = TRetained<CWidget>(entry);
        entry->SetTag(static_cast<int>(i));
        if (listView)
            listView->PushBackItem(entry);
        else
            list->AddChild(entry);
    }
}

bool HubEntryList::IsListed(size_t n) const
{
    // The parent to compare with is the inner container that holds the entries, not the list
    // itself.
    return n < m_vecEntries.size() && m_vecEntries[n] && m_pList
        && m_vecEntries[n]->GetParent() == m_pList->GetInnerContainer();
}

CWidget* HubEntryList::GetButton(size_t n) const
{
    return IsListed(n) ? FirstWidget(FirstWidget(m_vecEntries[n].Get())) : nullptr;
}

void HubEntryList::TakeOut(size_t n)
{
    if (!IsListed(n))
        return;
    CWidget* entry = m_vecEntries[n].Get();
    entry->SetVisible(false);
    m_pList->RemoveChild(entry, true);
    if (auto* listView = dynamic_cast<CListView*>(m_pList))
        listView->RefreshView();
}

void HubEntryList::ShowRedDot(size_t n, bool show)
{
    CWidget* button = GetButton(n);
    if (!button)
        return;
    if (!show) {
        button->RemoveAllChildren();
        return;
    }
    // A child tagged 0 counts as the dot, so repeated calls do not stack effects.
    for (const CSceneNode* child : button->GetChildren())
        if (child->GetTag() == RED_DOT_TAG)
            return;
    // The tag goes to the effect itself: a missing effect tags nothing.
    if (CSceneNode* dot = CFxManager::Inst()->PlayFx(RED_DOT_FX, button, -1, nullptr))
        dot->SetTag(RED_DOT_TAG);
}
