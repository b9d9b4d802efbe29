// Mail and welfare answers.
#include "model/CPlayer.h"
#include "handlers/CPlayerMessageHandlers.h"

#include "CommonFile/CBufReader.h"
#include "model/CRewardData.h"
#include "model/Notice.h"
#include "protocol/MailMessages.h"
#include "protocol/MessageTail.h"
#include "ui/social/CEmailHomePage.h"
#include "ui/store/LoginWelfarePage.h"
#include "ui/store/OpenServiceActivityPage.h"
#include "ui/store/RechargeWelfarePage.h"
#include "ui/store/UpgradeWelfarePage.h"
#include "ui/store/VIPWelfarePage.h"

#include <string>

// Applies mail and welfare answers to the player's reward data, then tells the page concerned. An
// answer about existing mail acts either on the one mail it names or, when its id is 0, on the
// list of ids kept from the request. Collected welfare is given to the player first and then
// recorded. The mail handlers do nothing without m_pRewardData, whereas the welfare handler
// creates it.
template <> void CPlayer::OnPackage(const CS2C_SendEmail* record)
{
    const CS2C_SendEmail& msg = *record;
    if (msg.m_nPresent == 0 || !m_pRewardData)
        return;
    CBufReader tail = GetMessageTail(msg);
    PlayerEmail mail(tail);
    // The id comes from the message's fixed part, so it is set after the tail is read and before
    // the mail is stored.
    mail.m_nMailID = msg.m_nMailID;
    m_pRewardData->AddEmail(mail);
    if (CEmailHomePage* page = CEmailHomePage::Inst())
        page->OnNewMail();
}

template <> void CPlayer::OnPackage(const CS2C_ReceiveOrDeleteEmail* record)
{
    const CS2C_ReceiveOrDeleteEmail& msg = *record;
    if (!m_pRewardData)
        return;
    // An answer naming no mail applies to the mails its request named, whatever the
    // screen selects by now; an answer naming one leaves a pending list to its own answer.
    std::vector<unsigned long long> sent;
    // The pending ids are taken before the result is tested, so a refusal uses them up too and a
    // later answer cannot act on them.
    if (msg.m_nMailID == 0)
        sent = m_pRewardData->TakePendingEmailIDs();
    if (msg.m_nOk != 1) {
        WriteNotice("Requset_failure");
        return;
    }
    if (msg.m_nMailID == 0 && sent.empty()) {
        WriteNotice("Requset_failure");
        return;
    }
    CEmailHomePage* page = CEmailHomePage::Inst();
    // Operations 2 and 4 delete and any other value receives. Operation 4 with id 0 and pending
    // ids 11 and 12 removes just those two mails.
    if (msg.m_nOperation == 2 || msg.m_nOperation == 4) {
        if (msg.m_nMailID != 0)
            m_pRewardData->RemoveEmail(msg.m_nMailID);
        else
            m_pRewardData->RemoveAllEmail(sent);
        if (page)
            page->DeleteSuccess(msg.m_nMailbox);
        return;
    }
    // The seed has to be in place before Receive or ReceiveAll runs.
    m_pRewardData->SetReceiveSeed(msg.m_nSeed);
    if (msg.m_nMailID != 0)
        m_pRewardData->Receive(msg.m_nMailID, this);
    else
        m_pRewardData->ReceiveAll(this, sent);
    if (page)
        page->ReceiveSuccess(msg.m_nMailbox);
}

template <> void CPlayer::OnPackage(const CS2C_ReceiveWelfare* record)
{
    const CS2C_ReceiveWelfare& msg = *record;
    if (msg.m_nOk != 1) {
        WriteNotice("Requset_failure");
        return;
    }
    ReceiveWelfare(msg.m_nValue, msg.m_nType);
    // A login block without the reward section left no record keeper; the record of
    // what was just collected is kept all the same.
    if (!m_pRewardData)
        m_pRewardData = new CRewardData();
    {
        PlayerWelfareRecord record;
        // Type 2 with value 30 gives the key "2_30". The underscore keeps type 1, value 23 apart
        // from type 12, value 3.
        record.m_strKey = std::to_string(msg.m_nType) + "_" + std::to_string(msg.m_nValue);
        record.m_nWelfareID = static_cast<unsigned int>(msg.m_nValue);
        record.m_nTime = msg.m_nTime;
        record.m_nType = msg.m_nType;
        m_pRewardData->AddWelfareRecord(record);
    }
    // The type only picks the page to refresh; a type without a page has still been collected and
    // recorded above.
    switch (msg.m_nType) {
    case 1:
        if (LoginWelfarePage* page = LoginWelfarePage::Inst())
            page->RefreshButton();
        break;
    case 2:
        if (RechargeWelfarePage* page = RechargeWelfarePage::Inst())
            page->RefreshButton();
        break;
    case 3:
        if (UpgradeWelfarePage* page = UpgradeWelfarePage::Inst())
            page->Refresh();
        break;
    case 4:
        if (VIPWelfarePage* page = VIPWelfarePage::Inst())
            page->RefreshIcon();
        break;
    case 5:
        if (OpenServiceActivityPage* page = OpenServiceActivityPage::Inst())
            page->RefreshButton();
        break;
    default:
        break;
    }
}
