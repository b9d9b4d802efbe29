#pragma once
// One mail's row in the mailbox: its title and two list texts, and the tick that adds
// it to the page's selection. A tap on the row opens the mail.
#include "uikit/CUIFrame.h"
#include "engine/CCheckBox.h"
#include "protocol/PlayerEmail.h"

class CTextLabel;
class CWidget;
class ILoadContext;

class CEmailItem : public CUIFrame
{
public:
    static constexpr const char* LAYOUT = "youjian/xinjianban.csb";

    CEmailItem(ILoadContext* ctx, CWidget* widget);

    void OnCreated() override;

    // Shows the mail, unticked; the row keeps a copy of it.
    void Bind(const PlayerEmail& mail);
    unsigned long long GetEmailID() const { return m_Mail.m_nMailID; }
    const PlayerEmail& GetEmail() const { return m_Mail; }
    // Ticks or unticks the row from code; the page's selection follows.
    void SetSelected(bool selected);

    void OnSelect(CCheckBox* sender, ECheckBoxEvent event);
    void OnShowDetail(CWidget* sender);

private:
    CTextLabel* m_pTitle = nullptr;
    CTextLabel* m_pText2 = nullptr;
    CTextLabel* m_pText3 = nullptr;
    CCheckBox* m_pSelect = nullptr;
    PlayerEmail m_Mail;
    bool m_bSelected = false;
};
