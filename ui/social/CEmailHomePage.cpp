/*
 * Lists one mailbox at a time, keeps the ids of the ticked mails and sends them to be received or
 * deleted. Refresh is the centre: showing the page, changing tabs, new mail and server answers all
 * lead to it, and it unticks the old rows before Bind fills them again. Rows report their ticks
 * through OnItemSelected, and SendSelection turns the collected ids into one request. The model is
 * changed by the answer's handler, not here.
 */
#include "ui/social/CEmailHomePage.h"

#include "CommonFile/CBufFile.h"
#include "uikit/BindWidget.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "engine/CPanel.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CRewardData.h"
#include "model/Notice.h"
#include "protocol/MailMessages.h"
#include "protocol/SPackage.h"
#include "protocol/SendWithPayload.h"
#include "ui/social/CEmailDetailPage.h"
#include "ui/social/CEmailItem.h"

#include <algorithm>

namespace {

const char* const BUTTONS = "Image_9:Image_17:caitu";
const char* const NEW_MAIL_KEY = "new mail";
const char* const TAB_PATHS[2]
    = { "Image_9:Image_17:caitu:Image_13:CheckBox_1_1", "Image_9:Image_17:caitu:Image_13:CheckBox_1_1_0" };

// The main player's mail model, read on every use: a login rebuilds the player.
CRewardData* MailModel()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    return player ? player->GetRewardData() : nullptr;
}

} // namespace

// The record's length field counts the rest of it, the u16 count and 8 bytes an id.
const size_t CEmailHomePage::MAX_IDS
    = (SPackage::MAX_LENGTH - (sizeof(CC2S_ReceiveOrDeleteEmail) - 2) - sizeof(uint16_t)) / sizeof(uint64_t);

CEmailHomePage::CEmailHomePage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CEmailHomePage::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    BindButton(
        root, "Image_9:Image_17:Button_3", [this](CWidget* sender) { OnClose(sender); }, EClickSound::Play);
    const std::string buttons = BUTTONS;
    BindButton(
        root, (buttons + ":Button_2").c_str(), [this](CWidget* sender) { OnClickDelete(sender); },
        EClickSound::Play);
    BindButton(
        root, (buttons + ":Button_2_0").c_str(), [this](CWidget* sender) { OnClickReceive(sender); },
        EClickSound::Play);
    m_pTabs[0] = BindCheckBox(
        root, TAB_PATHS[0],
        [this](CCheckBox* sender, ECheckBoxEvent event) { OnClickMyMailbox(sender, event); },
        EClickSound::Play);
    m_pTabs[1] = BindCheckBox(
        root, TAB_PATHS[1],
        [this](CCheckBox* sender, ECheckBoxEvent event) { OnClickSystemMailbox(sender, event); },
        EClickSound::Play);
    m_pList = FindChild<CScrollView>(root, (buttons + ":Image_13:ScrollView_1").c_str());
    if (m_pList)
        m_pList->SetLayoutType(ELayoutType::Vertical);
    // The detail page sits under this root, so hiding the mailbox hides it as well. Rows reach it
    // through CEmailDetailPage::Inst().
    m_pDetail = new CEmailDetailPage(m_pLoadContext, root);
}

void CEmailHomePage::Show()
{
    SetVisible(true);
    Refresh(MY_MAILBOX);
}

void CEmailHomePage::Refresh(unsigned char mailbox)
{
    CRewardData* model = MailModel();
    if (!model)
        return;
    // Unticking must come before Bind, while the rows still hold their old mails. SetSelected
    // reports each change to OnItemSelected, which removes that mail's id; and Bind resets a row's
    // flag without touching its check box, so a later SetSelected(false) would return early and
    // leave the tick showing.
    for (CEmailItem* row : m_Rows) {
        row->SetVisible(false);
        row->SetSelected(false);
    }
    // Whatever a row still named goes with the list it belonged to.
    m_vecSelection.clear();
    Bind(model->GetEmailList(), mailbox);
    m_nMailbox = mailbox == MY_MAILBOX ? MY_MAILBOX : SYSTEM_MAILBOX;
    // Both ticks are set on every listing, so the tabs also follow a change that no tap caused,
    // such as new mail bringing mailbox 1 back.
    if (m_pTabs[0])
        m_pTabs[0]->SetSelected(m_nMailbox == MY_MAILBOX);
    if (m_pTabs[1])
        m_pTabs[1]->SetSelected(m_nMailbox == SYSTEM_MAILBOX);
}

void CEmailHomePage::Bind(const std::vector<PlayerEmail>& mails, unsigned char mailbox)
{
    if (mails.empty())
        return;
    float height = 0.0f;
    // Counts the rows used, not the mails passed. For mails in mailboxes 1, 2, 1, listing mailbox
    // 1 fills rows 0 and 1 without a gap. Pooled rows beyond that stay hidden, as Refresh left
    // them.
    size_t shown = 0;
    {
        // The rows a refresh adds are stacked once, however many they are.
        const CHeldLayout held(m_pList ? m_pList->GetInnerContainer() : nullptr);
        for (const PlayerEmail& mail : mails) {
            if (mail.m_nMailbox != mailbox)
                continue;
            CEmailItem* row = m_Rows.At(shown, m_pList, CEmailItem::LAYOUT, m_pLoadContext);
            if (!row)
                break;
            height += row->GetNode()->GetContentSize().height;
            row->Bind(mail);
            row->SetVisible(true);
            ++shown;
        }
    }
    if (m_pList) {
        const SSize& view = m_pList->GetContentSize();
        // The scroll area is never smaller than the view: in a view 400 high, three rows of 100
        // still give 400, while five give 500 and can be scrolled.
        m_pList->SetInnerContainerSize({ view.width, std::max(view.height, height) });
    }
}

void CEmailHomePage::OnNewMail()
{
    // The scheduled key serves as the "already asked" flag, so further mails return here until the
    // listing has run.
    CWidget* root = GetNode();
    if (!root || !IsVisible() || root->IsScheduled(NEW_MAIL_KEY))
        return;
    // The page may be closed before the callback runs, so visibility is checked again. The listing
    // also drops the ticks the player has made.
    root->ScheduleOnce(NEW_MAIL_KEY, 0.0f, [this] {
        if (IsVisible())
            Refresh(MY_MAILBOX);
    });
}

void CEmailHomePage::DeleteSuccess(unsigned char mailbox)
{
    Refresh(mailbox);
}

void CEmailHomePage::ReceiveSuccess(unsigned char mailbox)
{
    Refresh(mailbox);
}

void CEmailHomePage::OnItemSelected(CEmailItem* row, ECheckBoxEvent event)
{
    if (!row)
        return;
    // Ids are added at the end, which keeps the order of ticking; SendSelection takes from the
    // front when there are too many.
    if (event == ECheckBoxEvent::Selected) {
        m_vecSelection.push_back(row->GetEmailID());
        return;
    }
    // An id that is not in the selection is passed over.
    auto it = std::find(m_vecSelection.begin(), m_vecSelection.end(), row->GetEmailID());
    if (it != m_vecSelection.end())
        m_vecSelection.erase(it);
}

void CEmailHomePage::OnClose(CWidget*)
{
    GetNode()->SetVisible(false);
}

// The event tells the check box's new state. A tap on the tab in use arrives as a loss of its
// tick, which is put back; a tap on the other tab arrives as Selected and lists its mailbox.
void CEmailHomePage::OnTab(CCheckBox* sender, ECheckBoxEvent event, unsigned char mailbox)
{
    // The tab already shown stays ticked and nothing reloads.
    if (event != ECheckBoxEvent::Selected) {
        if (sender)
            sender->SetSelected(true);
        return;
    }
    Refresh(mailbox);
}

void CEmailHomePage::OnClickMyMailbox(CCheckBox* sender, ECheckBoxEvent event)
{
    OnTab(sender, event, MY_MAILBOX);
}

void CEmailHomePage::OnClickSystemMailbox(CCheckBox* sender, ECheckBoxEvent event)
{
    OnTab(sender, event, SYSTEM_MAILBOX);
}

void CEmailHomePage::OnClickDelete(CWidget*)
{
    SendSelection(DELETE_ONE, DELETE_SEVERAL);
}

void CEmailHomePage::OnClickReceive(CWidget*)
{
    SendSelection(RECEIVE_ONE, RECEIVE_SEVERAL);
}

// Each button passes two operation codes, and the number of ticked mails picks one. The ticks are
// not cleared here; that happens when the mailbox is listed again.
void CEmailHomePage::SendSelection(unsigned char one, unsigned char several)
{
    if (m_vecSelection.empty()) {
        WriteNotice("please_select_operation_item");
        return;
    }
    CPlayer* player = CPlayer::GetMainPlayer();
    CRewardData* model = MailModel();
    if (!player || !model)
        return;
    CC2S_ReceiveOrDeleteEmail request;
    request.m_nMailbox = m_nMailbox;
    // A single mail fits in the request's own id field and needs no payload.
    if (m_vecSelection.size() == 1) {
        request.m_nMailID = m_vecSelection.front();
        request.m_nOperation = one;
        player->Send(request);
        return;
    }
    // With several mails the id field stays 0 and the ids follow the request as a payload.
    request.m_nMailID = 0;
    request.m_nOperation = several;
    // The answer names no mail: it applies to the ids sent, whatever is ticked by then.
    const std::vector<unsigned long long> ids(
        m_vecSelection.begin(), m_vecSelection.begin() + std::min(m_vecSelection.size(), MAX_IDS));
    CBufFile tail;
    // The casts fix the width of what is written: a 16-bit count, then 64 bits an id, so three ids
    // take 2 + 3 * 8 = 26 bytes. MAX_IDS is worked out from these sizes and must change with them.
    tail.Write(static_cast<uint16_t>(ids.size()));
    for (unsigned long long id : ids)
        tail.Write(static_cast<uint64_t>(id));
    // The ids are noted as pending only if the request went out. They are the capped list, so
    // ticked mails beyond MAX_IDS are not counted as sent.
    if (SendWithPayload(*player, request, tail))
        model->SetPendingEmailIDs(ids);
}
