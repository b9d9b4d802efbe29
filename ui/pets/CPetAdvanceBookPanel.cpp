/*
 * Composes pet advance books through the server, one book of the kind after the chosen one or
 * everything at once. The check boxes act as a radio group whose choice is kept in m_nChosen, an
 * index into the template chain; the book to be made is always the entry after it. Stocks and cost
 * are redrawn from the model when the panel is shown and when a result arrives, and an open
 * advance panel is redrawn with it.
 */
#include "ui/pets/CPetAdvanceBookPanel.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "data/CDictionary.h"
#include "engine/CButton.h"
#include "engine/CCheckBox.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CPropTemplatePetAdvanceBook.h"
#include "model/EPlayerEvent.h"
#include "model/IGameHost.h"
#include "protocol/ItemMessages.h"
#include "protocol/PetMessages.h"
#include "ui/pets/CPetAdvance.h"

#include <string>
#include <vector>

namespace {

const char* const CARD = "Image_1:Image_33:Image_28";

// The order of this list is the chain itself: entry i + 1 is what entry i is made into. Check box
// i stands for entry i.
const std::vector<CPropTemplatePetAdvanceBook*>& Chain()
{
    return CPropTemplatePetAdvanceBook::GetAllTemplates();
}

void Notice(const char* key)
{
    IGameHost::Get().Log(CHANNEL_NOTICE) << CDictionary::Inst().GetValueByKey(key) << '\n';
}

} // namespace

CPetAdvanceBookPanel::CPetAdvanceBookPanel(ILoadContext* ctx, CSceneNode* parent)
    : m_trgResult(this, &CPetAdvanceBookPanel::OnResult)
{
    CreateFromRes(ctx, "chongwuxitong/hechengjinhuazhishu.csb", parent, false);
}

void CPetAdvanceBookPanel::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* card = FindChild<CWidget>(root, CARD);
    m_pCost = FindChild<CTextLabel>(card, "heidi:Image_40:Text_90_0_0");
    CWidget* boxes = FindChild<CWidget>(card, "heidi:toumingdiban");
    // The choice and the boxes must agree from the start: box 0 is the one selected in the loop
    // below.
    m_nChosen = 0;
    for (int i = 0; i < KINDS && boxes; ++i) {
        CCheckBox* box = BindCheckBox(
            FindChildByTag<CCheckBox>(boxes, i),
            [this](CCheckBox* sender, ECheckBoxEvent e) { OnSelect(sender, e == ECheckBoxEvent::Selected); },
            EClickSound::Play);
        m_pBoxes[i] = box;
        if (!box)
            continue;
        // The stock count is written as the title of a button that is the box's second child; any
        // other kind of child leaves the entry null and Refresh skips it.
        m_pStocks[i] = dynamic_cast<CButton*>(box->GetChildAt(1));
        box->SetSelected(i == 0);
        // The selected box takes no touches, so a click cannot clear it and leave nothing chosen.
        box->SetTouchEnabled(i != 0);
    }
    BindButton(
        root, "Image_1:Image_33:Button_25", [this](CWidget*) { OnHide(); }, EClickSound::Play);
    BindButton(
        card, "Button_22", [this](CWidget*) { OnMakeAll(); }, EClickSound::Play);
    BindButton(
        card, "Button_24", [this](CWidget*) { OnMakeOne(); }, EClickSound::Play);
    root->SetVisible(false);
}

void CPetAdvanceBookPanel::Show()
{
    GetNode()->SetVisible(true);
    Refresh();
}

void CPetAdvanceBookPanel::Refresh()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    const auto& chain = Chain();
    for (size_t i = 0; i < KINDS && i < chain.size(); ++i)
        if (m_pStocks[i])
            m_pStocks[i]->SetTitleText("x"
                + std::to_string(
                    player ? player->GetPropCount(PLAYER_INVENTORY_GOODS, chain[i]->GetID()) : 0));
    RefreshCost();
}

void CPetAdvanceBookPanel::RefreshCost()
{
    const auto& chain = Chain();
    // The last kind has no successor: the label keeps what it showed.
    if (m_pCost && m_nChosen + 1u < chain.size())
        m_pCost->SetString(std::to_string(chain[m_nChosen + 1u]->GetCostMoney()));
}

void CPetAdvanceBookPanel::OnSelect(CCheckBox* sender, bool selected)
{
    if (!selected || !sender)
        return;
    const int tag = sender->GetTag();
    // The tag becomes the chosen index, so it must be in range and belong to the very box stored
    // under it.
    if (tag < 0 || tag >= KINDS || m_pBoxes[tag] != sender)
        return;
    m_nChosen = static_cast<uint8_t>(tag);
    for (CCheckBox* box : m_pBoxes) {
        if (!box)
            continue;
        if (box != sender)
            box->SetSelected(false);
        // The newly selected box is locked and the one before it can be touched again.
        box->SetTouchEnabled(box != sender);
    }
    RefreshCost();
}

void CPetAdvanceBookPanel::OnMakeOne()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    const auto& chain = Chain();
    if (!player || m_nChosen + 1u >= chain.size())
        return;
    // The recipe belongs to the book being made, not to the one used up. With box 1 chosen, entry
    // 2 supplies the material, its count and the price.
    const CPropTemplatePetAdvanceBook* target = chain[m_nChosen + 1u];
    // Material is checked before money, so a player short of both gets only the first notice.
    // Nothing is sent in either case.
    if (player->GetPropCount(PLAYER_INVENTORY_GOODS, target->GetMaterialID()) < target->GetMaterialCount()) {
        Notice("general_info_lack");
        return;
    }
    if (target->GetCostMoney() > player->GetMoney()) {
        Notice("general_info_lack_coin");
        return;
    }
    CC2S_Compose request;
    request.m_nTemplateID = target->GetID();
    request.m_nCount = 1;
    player->Register(PLAYER_EVENT_RESULT, &m_trgResult);
    player->Send(request);
}

void CPetAdvanceBookPanel::OnMakeAll()
{
    // No stock or money is checked here and the request names no kind; the result alone tells the
    // panel to redraw.
    if (CPlayer* player = CPlayer::GetMainPlayer()) {
        player->Register(PLAYER_EVENT_RESULT, &m_trgResult);
        player->Send(CC2S_ComposeAllPetAdvanceBooks());
    }
}

void CPetAdvanceBookPanel::OnResult()
{
    m_trgResult.Unregister();
    Refresh();
    // Composing changes the stock that the advance panel shows. Its refresh also empties the
    // chosen books; a hidden one needs nothing, since ShowPet refreshes it on opening.
    if (CPetAdvance* advance = CPetAdvance::Inst(); advance && advance->IsVisible())
        advance->Refresh();
}

void CPetAdvanceBookPanel::OnHide()
{
    GetNode()->SetVisible(false);
}
