#pragma once
// A list's row picked by its check box: a tap on the box picks the row on its
// page (Page::Inst()->OnItemSelected), and the picked row's box takes no taps until the
// page picks another row. The box's first child is the row's highlight.
#include "uikit/CUIFrame.h"
#include "engine/CCheckBox.h"

template <class Row, class Page> class TPickedRow : public CUIFrame
{
public:
    void OnSelect(CCheckBox*, bool selected)
    {
        if (selected)
            if (Page* page = Page::Inst())
                page->OnItemSelected(static_cast<Row*>(this));
        ShowMark(selected);
    }
    // Picks this row on its page and marks it without ticking its box.
    void FirstSelect()
    {
        if (Page* page = Page::Inst())
            page->OnItemSelected(static_cast<Row*>(this));
        ShowMark(true);
    }
    void UnSelect()
    {
        if (!m_pSelect)
            return;
        m_pSelect->SetSelected(false);
        ShowMark(false);
    }

protected:
    // The row's box, unticked and unmarked, with its taps bound; nothing for null.
    void BindPick(CCheckBox* box)
    {
        m_pSelect = box;
        if (!box)
            return;
        box->SetSelected(false);
        ShowMark(false);
        box->AddEventListener(
            [this](CCheckBox* sender, ECheckBoxEvent event) { OnSelect(sender, event == ECheckBoxEvent::Selected); });
    }

private:
    void ShowMark(bool selected)
    {
        if (!m_pSelect)
            return;
        if (CSceneNode* mark = m_pSelect->GetFirstChild())
            mark->SetVisible(selected);
        m_pSelect->SetEnabled(!selected);
    }

    CCheckBox* m_pSelect = nullptr;
};
