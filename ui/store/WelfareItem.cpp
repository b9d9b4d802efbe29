/*
 * One reward row used by several welfare pages, which differ in the type of the table row they
 * bind. Refresh binds the row and fills its slots, and the page then sets the button through
 * SetState. A click on the button runs OnReceive, which checks bag space and MayReceive against
 * the current model before it sends the request. A click on a reward is routed by type to the page
 * that owns the pop-up.
 */
#include "ui/store/WelfareItem.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/ItemDescriptionPopup.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "data/SWelfareData.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/Notice.h"
#include "protocol/MailMessages.h"
#include "ui/store/LoginWelfarePage.h"
#include "ui/store/OpenServiceActivityPage.h"
#include "ui/store/RechargeWelfarePage.h"
#include "ui/store/UpgradeWelfarePage.h"
#include "ui/store/WelfareRecords.h"
#include "ui/store/WelfareReward.h"

namespace {

const char* const SLOT_NAMES[WelfareItem::REWARD_SLOTS] = { "Button_2", "Button_3", "Button_4" };

} // namespace

WelfareItem::WelfareItem(ILoadContext* ctx, CWidget* widget)
{
    CreateFromExistWidget(ctx, widget);
}

void WelfareItem::OnCreated()
{
    CWidget* root = GetNode();
    m_pText = FindChild<CTextLabel>(root, "Text_1");
    m_pReceived = FindChild<CWidget>(root, "Image_2");
    m_pReceive = BindButton(
        root, "Button_1", [this](CWidget* sender) { OnReceive(sender); }, EClickSound::Play);
    m_pReceiveMark = FindChild<CWidget>(root, "Button_1:Image_1");
    for (int i = 0; i < REWARD_SLOTS; ++i)
        m_pSlots[i] = FindChild<CWidget>(root, SLOT_NAMES[i]);
}

void WelfareItem::Refresh(const SWelfareData* row)
{
    // The pointer is kept, not a copy, so the table row must outlive this binding. A null row
    // makes later clicks do nothing.
    m_pRow = row;
    // Pooled rows are bound again and again, so the count starts anew or it would grow with each
    // refresh.
    m_nEquipmentRewards = 0;
    if (!row)
        return;
    for (int i = 0; i < REWARD_SLOTS; ++i) {
        const EWelfareReward shown = ShowWelfareReward(m_pSlots[i], row->RewardID[i], row->RewardAmount[i],
            [this](CPropIcon* icon) { OnClickProp(icon); });
        if (shown == EWelfareReward::EQUIPMENT)
            ++m_nEquipmentRewards;
    }
    SetLabelText(m_pText, row->Text);
}

void WelfareItem::SetState(EState state)
{
    // Locked and received both disable the button; only the received mark tells them apart.
    const bool receivable = state == EState::RECEIVABLE;
    SetShown(m_pReceived, state == EState::RECEIVED);
    if (m_pReceive) {
        m_pReceive->SetBright(receivable);
        m_pReceive->SetEnabled(receivable);
    }
    SetShown(m_pReceiveMark, receivable);
}

// Repeats the page's conditions at the moment of the click, since the model may have changed after
// SetState. It reads the player and the row without null checks, so call it only after OnReceive
// has tested both.
bool WelfareItem::MayReceive() const
{
    const CPlayer* player = CPlayer::GetMainPlayer();
    const int32_t value = m_pRow->ID;
    PlayerWelfareRecord record;
    switch (m_pRow->Type) {
    case WELFARE_LOGIN:
        // The row's ID is a day number: after 3 continuous days only the row of day 4 passes, and
        // only if nothing was collected today.
        return !IsCollectedToday(WELFARE_LOGIN) && value == player->GetContinuousDays() + 1;
    case WELFARE_RECHARGE:
        // The condition picks what to refuse: with a record, thresholds up to the recorded one;
        // without a record, all but the first. With 100 recorded, row 100 is refused and row 300
        // goes on to the charge check. That only the next row is offered comes from the page's
        // SetState calls, not from here.
        if (GetWelfareRecord(WELFARE_RECHARGE, record) ? static_cast<int32_t>(record.m_nWelfareID) >= value
                                                       : value != RechargeWelfarePage::FIRST_THRESHOLD)
            return false;
        return static_cast<uint32_t>(value) <= player->GetChargeAmount();
    case WELFARE_LEVEL:
        // The same pattern as for recharges, with FIRST_LEVEL as the one level open without a
        // record and the player's level as the final limit.
        if (GetWelfareRecord(WELFARE_LEVEL, record) ? static_cast<int32_t>(record.m_nWelfareID) >= value
                                                    : value != UpgradeWelfarePage::FIRST_LEVEL)
            return false;
        return value <= static_cast<int32_t>(player->GetLevel());
    case WELFARE_OPEN_SERVICE:
        return !IsCollectedToday(WELFARE_OPEN_SERVICE) && value == GetOpenServiceDay();
    default:
        return true;
    }
}

void WelfareItem::OnReceive(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player || !m_pRow)
        return;
    // Only equipment rewards count against this bag. With size 40 and 38 in use, two pieces still
    // fit (40 is not below 40), but three do not (40 is below 41). If there is no such bag, the
    // check is skipped.
    if (const CInventory* bag = player->GetInventory(PLAYER_INVENTORY_EQUIPMENT)) {
        if (static_cast<uint32_t>(bag->GetSize())
            < static_cast<uint32_t>(bag->GetUseSize()) + m_nEquipmentRewards) {
            WriteNotice("The_package_is_full");
            return;
        }
    }
    if (!MayReceive())
        return;
    CC2S_ReceiveWelfare request;
    // Type and ID together identify the reward. The row keeps its state after sending, until a
    // page calls SetState again.
    request.m_nType = m_pRow->Type;
    request.m_nValue = m_pRow->ID;
    player->Send(request);
}

void WelfareItem::OnClickProp(CPropIcon* icon)
{
    CProp* item = icon ? icon->GetProp() : nullptr;
    if (!item || !m_pRow)
        return;
    const SPoint position = ItemDescriptionPopup::RowIconPosition(icon, this);
    ItemDescriptionPopup* popup = nullptr;
    // Each page has its own pop-up and its own offset, so the type decides which one is used.
    // Types not listed, such as recharge, leave the pointer null and the click shows nothing.
    switch (m_pRow->Type) {
    case WELFARE_LOGIN:
        if (LoginWelfarePage* page = LoginWelfarePage::Inst()) {
            page->RefreshItemDetails(position, item);
            popup = page->GetItemDetails();
        }
        break;
    case WELFARE_LEVEL:
        if (UpgradeWelfarePage* page = UpgradeWelfarePage::Inst()) {
            page->RefreshItemDetails(position, item);
            popup = page->GetItemDetails();
        }
        break;
    case WELFARE_OPEN_SERVICE:
        if (OpenServiceActivityPage* page = OpenServiceActivityPage::Inst()) {
            page->RefreshItemDetails(position, item);
            popup = page->GetItemDetails();
        }
        break;
    default:
        break;
    }
    // Shown last, after the page has placed and filled it. The pointer is also null when the page
    // does not exist or has no pop-up.
    if (popup)
        popup->SetVisible(true);
}
