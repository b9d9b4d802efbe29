#pragma once
// The mailbox: the player's mails in two mailboxes (1 the player's own, 2 the system's)
// shown as two tabs. The player ticks mails and receives or deletes them with one
// request, or taps one to read it. The server decides; the answer's handler applies it
// to the mail model and the page lists the mailbox again. Built once, hidden, by the
// main screen; opened from the home page.
#include "uikit/TRowPool.h"
#include "uikit/TScreenFrame.h"
#include "engine/CCheckBox.h"
#include "protocol/PlayerEmail.h"

#include <vector>

class CEmailDetailPage;
class CEmailItem;
class CScrollView;
class CSceneNode;
class CWidget;
class ILoadContext;

class CEmailHomePage : public TScreenFrame<CEmailHomePage>
{
public:
    static constexpr const char* LAYOUT = "youjian/youjian.csb";
    static constexpr unsigned char MY_MAILBOX = 1;
    static constexpr unsigned char SYSTEM_MAILBOX = 2;
    // Receive or delete one mail, or several.
    static constexpr unsigned char RECEIVE_ONE = 1;
    static constexpr unsigned char DELETE_ONE = 2;
    static constexpr unsigned char RECEIVE_SEVERAL = 3;
    static constexpr unsigned char DELETE_SEVERAL = 4;
    // The most ids one request carries: more would not fit its length field.
    static const size_t MAX_IDS;

    CEmailHomePage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Shows the page on mailbox 1.
    void Show();
    // Lists one mailbox (1, or 2 for any other value) from the main player's mail
    // model, every row unticked.
    void Refresh(unsigned char mailbox);
    void Bind(const std::vector<PlayerEmail>& mails, unsigned char mailbox);
    // A mail was added to the model. Shown, the page lists mailbox 1 at the frame's end,
    // once however many came in the frame; hidden, it lists nothing (Show does). So a
    // burst of mails costs a listing a frame, not one per mail.
    void OnNewMail();
    // A receipt or deletion was applied to the model: the mailbox is listed again.
    void DeleteSuccess(unsigned char mailbox);
    void ReceiveSuccess(unsigned char mailbox);
    // A row's tick: the selection follows it.
    void OnItemSelected(CEmailItem* row, ECheckBoxEvent event);

    void OnClose(CWidget* sender);
    void OnClickDelete(CWidget* sender);
    void OnClickReceive(CWidget* sender);
    void OnClickMyMailbox(CCheckBox* sender, ECheckBoxEvent event);
    void OnClickSystemMailbox(CCheckBox* sender, ECheckBoxEvent event);

    const TRowPool<CEmailItem>& GetRows() const { return m_Rows; }

private:
    // Receives or deletes the ticked mails.
    void SendSelection(unsigned char one, unsigned char several);
    void OnTab(CCheckBox* sender, ECheckBoxEvent event, unsigned char mailbox);

    CCheckBox* m_pTabs[2] = {};
    CScrollView* m_pList = nullptr;
    CEmailDetailPage* m_pDetail = nullptr;
    TRowPool<CEmailItem> m_Rows;
    // Mail ids in the order they were ticked.
    std::vector<unsigned long long> m_vecSelection;
    unsigned char m_nMailbox = MY_MAILBOX;
};
