/*
 * Asks the player to confirm paying for one gem socket and sends the request to open it.
 * ShowPropEquipment stores piece and socket, Refresh looks up the socket's table row, and OnOK
 * later checks the money against that same row. The dialog changes neither the piece nor the money
 * itself.
 */
#include "ui/character/OpenHolePanel.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "data/CFormula.h"
#include "data/SOpenHoleData.h"
#include "engine/CLogger.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/Notice.h"
#include "protocol/ForgeMessages.h"

#include <string>

namespace {

const char* const LAYOUT = "zhujuezhuangbei/jihuobaoshikong.csb";
const char* const BOX = "Image_1:Image_9:Image_4";

} // namespace

OpenHolePanel::OpenHolePanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void OpenHolePanel::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* box = FindChild<CWidget>(root, BOX);
    m_pPrice = FindChild<CTextLabel>(box, "Image_1_1:Text_1:Text_1_0");
    m_pNumber = FindChild<CTextLabel>(box, "Image_1_1:Text_1:Text_1_0_0");
    m_pOK = BindButton(
        box, "Button_2", [this](CWidget* w) { OnOK(w); }, EClickSound::Play);
    BindButton(
        box, "Button_1", [this](CWidget* w) { OnHide(w); }, EClickSound::Play);
    BindButton(
        root, "Image_1:Image_9:Button_3", [this](CWidget* w) { OnHide(w); }, EClickSound::Play);
    root->SetVisible(false);
}

// The socket must be stored before Refresh, which looks up the row by it. A null piece leaves the
// dialog as it was.
void OpenHolePanel::ShowPropEquipment(CPropEquipment* equipment, uint8_t socket)
{
    if (!equipment)
        return;
    m_pEquipment = equipment;
    m_nSocket = socket;
    Refresh();
    GetNode()->SetVisible(true);
}

void OpenHolePanel::Refresh()
{
    m_pRow = CFormula::Inst().GetOpenHoleDataByIndex(m_nSocket);
    if (!m_pRow)
        CLogger::Inst().Print(
            "socket dialog: no socket table row for socket %u", static_cast<unsigned>(m_nSocket));
    SetLabelText(m_pPrice, m_pRow ? std::to_string(m_pRow->Money) : std::string());
    // Sockets count from 0 in the code and in the request, but from 1 for the player: socket 2
    // reads 3.
    SetLabelText(m_pNumber, std::to_string(m_nSocket + 1));
    // Without a row there is no price to pay: nothing to confirm.
    if (m_pOK)
        m_pOK->SetEnabled(m_pRow != nullptr);
}

void OpenHolePanel::OnOK(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    // A piece sold meanwhile, or one of an earlier session, has no socket to open.
    if (!player || !m_pRow || !m_pEquipment || !m_pEquipment->IsValid())
        return;
    // Exactly the price is enough: at a price of 500, 499 brings the notice and leaves the dialog
    // open, while 500 sends the request.
    if (player->GetMoney() < m_pRow->Money) {
        WriteNotice("general_info_lack_coin");
        return;
    }
    // The socket's item is the model's to check when the answer comes.
    CC2S_OpenHole request;
    request.m_PropID = m_pEquipment->GetPropID();
    request.m_nHole = m_nSocket;
    player->Send(request);
    // Closes without waiting for the answer, so a second tap cannot send the request again.
    GetNode()->SetVisible(false);
}

void OpenHolePanel::OnHide(CWidget*)
{
    GetNode()->SetVisible(false);
}
