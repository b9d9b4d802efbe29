#pragma once
// What the pages listing welfare-table rows share (the daily login, accumulated
// recharge, level-up, daily VIP, open-server and limited-sale pages): a list of pooled
// rows, each bound to one table row in order, an optional description pop-up beside
// the list, and a close button. Rows are frames of type Row, made on their layout
// (Row::LAYOUT) as the list needs them.
#include "uikit/BindWidget.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/ItemDescriptionPopup.h"
#include "uikit/TRowPool.h"
#include "uikit/TScreenFrame.h"
#include "engine/CListView.h"
#include "engine/Geometry.h"

#include <algorithm>
#include <utility>
#include <vector>

class CProp;
struct SWelfareData;

template <class T, class Row> class TRewardRowsPage : public TScreenFrame<T>
{
public:
    void OnHide(CWidget*)
    {
        PlayClickSound();
        this->SetVisible(false);
    }

    // The table rows the rows show, in order.
    const std::vector<const SWelfareData*>& GetShownRows() const { return m_vecShown; }
    // Null on a page without one.
    ItemDescriptionPopup* GetItemDetails() const { return m_pItemDetails; }

protected:
    // From OnCreated: hides the page, binds its close button and finds its list; with
    // details, the description pop-up goes beside the list.
    void BuildRows(const char* closePath, const char* listPath, bool details)
    {
        CWidget* root = this->GetNode();
        root->SetVisible(false);
        BindButton(root, closePath, [this](CWidget* sender) { OnHide(sender); });
        m_pList = FindChild<CListView>(root, listPath);
        if (m_pList && details)
            m_pItemDetails = ItemDescriptionPopup::Create(m_pList->GetParent());
    }

    // Row i shows rows[i] (made when missing); the rows beyond are hidden, and so is the
    // description pop-up.
    void ShowRows(std::vector<const SWelfareData*> rows)
    {
        m_vecShown = std::move(rows);
        for (size_t i = 0; i < m_vecShown.size(); ++i) {
            if (Row* row = m_Rows.At(i, m_pList, Row::LAYOUT, this->m_pLoadContext)) {
                row->Refresh(m_vecShown[i]);
                row->SetVisible(true);
            }
        }
        m_Rows.HideFrom(m_vecShown.size());
        if (m_pItemDetails)
            m_pItemDetails->SetVisible(false);
    }

    // How many rows show a table row now.
    size_t BoundRows() const { return std::min(m_vecShown.size(), m_Rows.Size()); }

    // The description pop-up beside a reward icon at position (the row's list space),
    // less the page's offset; the row shows it.
    void PlaceItemDetails(const SPoint& position, CProp* item, const SPoint& offset)
    {
        if (!m_pItemDetails)
            return;
        m_pItemDetails->PlaceBeside(position, m_pList, offset);
        m_pItemDetails->Describe(item);
    }

    TRowPool<Row> m_Rows;

private:
    std::vector<const SWelfareData*> m_vecShown;
    CListView* m_pList = nullptr;
    ItemDescriptionPopup* m_pItemDetails = nullptr;
};
