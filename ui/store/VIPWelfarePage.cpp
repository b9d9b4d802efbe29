/*
 * Lists the VIP rewards, marks the one collected today and sends the request to collect. Refresh
 * binds the rows and then calls RefreshIcon for the marks. Unlike pages whose rows carry their own
 * button, this one collects through OnReceive for the player's current VIP level, whichever rows
 * are in view.
 */
#include "ui/store/VIPWelfarePage.h"

#include "data/CFormula.h"
#include "data/SWelfareData.h"
#include "model/CPlayer.h"
#include "model/Notice.h"
#include "protocol/MailMessages.h"
#include "ui/store/WelfarePage.h"
#include "ui/store/WelfareRecords.h"

namespace {

const SPoint DETAILS_OFFSET { 406.0f, 130.0f };

} // namespace

VIPWelfarePage::VIPWelfarePage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void VIPWelfarePage::OnCreated()
{
    BuildRows("Image_8:Image_21:Button_4", "Image_8:Image_21:Image_14:heidiban:Image_22:ListView_1", true);
    CWidget* root = GetNode();
    BindButton(
        root, "Image_8:Image_21:Image_14:Button_1", [this](CWidget* sender) { OnRecharge(sender); },
        EClickSound::Play);
    BindButton(
        root, "Image_8:Image_21:Image_14:Button_1_0", [this](CWidget* sender) { OnReceive(sender); },
        EClickSound::Play);
}

void VIPWelfarePage::Refresh()
{
    ShowRows(CFormula::Inst().GetSWelfareDataByType(WELFARE_VIP));
    RefreshIcon();
}

void VIPWelfarePage::RefreshIcon()
{
    PlayerWelfareRecord record;
    // The record is read only if today's reward was collected, so an older record marks nothing.
    const bool collected = IsCollectedToday(WELFARE_VIP) && GetWelfareRecord(WELFARE_VIP, record);
    // The mark follows the level stored in the record, not the player's present one: with 3 in
    // today's record, row 3 stays marked even if the player has since risen to 4. The other rows
    // have their marks hidden.
    for (size_t i = 0; i < BoundRows(); ++i)
        if (CWidget* mark = m_Rows[i]->GetReceivedMark())
            mark->SetVisible(
                collected && static_cast<uint32_t>(GetShownRows()[i]->ID) == record.m_nWelfareID);
    WelfarePage::RemoveCollectedPrompts(WELFARE_VIP);
}

void VIPWelfarePage::RefreshItemDetails(const SPoint& position, CProp* item)
{
    PlaceItemDetails(position, item, DETAILS_OFFSET);
}

void VIPWelfarePage::OnReceive(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    // VIP level 0 means no VIP. This is tested before today's collection, so such a player gets
    // the first notice and nothing is sent.
    if (player->GetVIPLevel() == 0) {
        WriteNotice("You_are_not_VIP");
        return;
    }
    if (IsCollectedToday(WELFARE_VIP)) {
        WriteNotice("You_have_Received");
        return;
    }
    CC2S_ReceiveWelfare request;
    request.m_nType = WELFARE_VIP;
    // The request names the level, not a table row. Sending it changes no mark here; the marks
    // change when RefreshIcon next runs.
    request.m_nValue = player->GetVIPLevel();
    player->Send(request);
}

void VIPWelfarePage::OnRecharge(CWidget* sender)
{
    OnHide(sender);
    WelfarePage::LeaveForStore(sender);
}
