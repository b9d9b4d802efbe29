/*
 * Shows one mail as a row and links it to the two mail pages. A tap on the row opens the detail
 * page with the row's mail, while its check box reports to the mailbox, which holds the selection.
 * The row keeps only its own tick flag.
 */
#include "ui/social/CEmailItem.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "ui/social/CEmailDetailPage.h"
#include "ui/social/CEmailHomePage.h"

CEmailItem::CEmailItem(ILoadContext* ctx, CWidget* widget)
{
    CreateFromExistWidget(ctx, widget);
}

void CEmailItem::OnCreated()
{
    CWidget* root = GetNode();
    root->SetTouchEnabled(true);
    BindButton(root, [this](CWidget* sender) { OnShowDetail(sender); });
    m_pTitle = FindChild<CTextLabel>(root, "Text_1_0");
    m_pText2 = FindChild<CTextLabel>(root, "Text_1_0_0_0");
    m_pText3 = FindChild<CTextLabel>(root, "Text_1_0_0_0_0");
    for (CTextLabel* text : { m_pTitle, m_pText2, m_pText3 })
        SetLabelText(text, "");
    m_pSelect = BindCheckBox(
        root, "CheckBox_1", [this](CCheckBox* sender, ECheckBoxEvent event) { OnSelect(sender, event); });
    if (m_pSelect)
        m_pSelect->SetSelected(false);
}

void CEmailItem::Bind(const PlayerEmail& mail)
{
    // The row keeps a copy, so opening the mail later does not depend on the list it came from.
    m_Mail = mail;
    // The sender's texts: shown as the plain text they are.
    SetLabelText(m_pTitle, mail.m_strTitle);
    SetLabelText(m_pText2, mail.m_strText2);
    SetLabelText(m_pText3, mail.m_strText3);
    // Only the flag is reset; the caller must have unticked the box already, as
    // CEmailHomePage::Refresh does.
    m_bSelected = false;
}

void CEmailItem::SetSelected(bool selected)
{
    // An unchanged state is not reported, so the page does not add an id twice.
    if (selected == m_bSelected)
        return;
    if (m_pSelect)
        m_pSelect->SetSelected(selected);
    m_bSelected = selected;
    if (CEmailHomePage* page = CEmailHomePage::Inst())
        page->OnItemSelected(this, selected ? ECheckBoxEvent::Selected : ECheckBoxEvent::Unselected);
}

void CEmailItem::OnSelect(CCheckBox*, ECheckBoxEvent event)
{
    m_bSelected = event == ECheckBoxEvent::Selected;
    if (CEmailHomePage* page = CEmailHomePage::Inst())
        page->OnItemSelected(this, event);
}

void CEmailItem::OnShowDetail(CWidget*)
{
    CEmailDetailPage* detail = CEmailDetailPage::Inst();
    if (!detail)
        return;
    // The detail page is filled before it is shown.
    detail->Refresh(m_Mail);
    detail->SetVisible(true);
}
