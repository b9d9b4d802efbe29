/*
 * Offers to turn a gem into the one with the next template id. ShowProp fills the dialog and keeps
 * the gem's id; OnOK later derives the target, its material and its price from that id alone, not
 * from the gem object. The checks run in the order target, material, money, and the first that
 * fails ends the attempt. Only a request that was sent closes the dialog from OnOK, so after a
 * refusal the player can try again.
 */
#include "ui/character/CGemComposePanel.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "engine/CLogger.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CProp.h"
#include "model/CPropTemplateGem.h"
#include "model/EPlayerInventory.h"
#include "model/EPropType.h"
#include "model/Notice.h"
#include "protocol/ItemMessages.h"

namespace {

const char* const LAYOUT = "zhujuezhuangbei/baoshishengji.csb";
const char* const BOX = "Image_1:Image_21:Image_16";

// The gem one upgrade of id makes: the template of the next id when it is a gem that can
// be made at all; null otherwise.
CPropTemplateGem* UpgradeOf(uint16_t id)
{
    // Gem 41 leads to template 42. Id 65535 wraps to 0 in the cast, which counts as no next gem.
    const auto next = static_cast<uint16_t>(id + 1);
    CPropTemplate* t = next != 0 ? CPropTemplate::GetTemplateByID(next) : nullptr;
    if (!t || t->GetType() != PROP_TYPE_GEM)
        return nullptr;
    // The cast relies on the type test just above.
    auto* gem = static_cast<CPropTemplateGem*>(t);
    return gem->GetMaterialID() != 0 ? gem : nullptr;
}

} // namespace

CGemComposePanel::CGemComposePanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CGemComposePanel::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* box = FindChild<CWidget>(root, BOX);
    if (CWidget* host = FindChild<CWidget>(box, "Image_13:Image_12:Button_6"))
        m_pIcon = new CPropIcon(host, CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL);
    m_pText = FindChild<CTextLabel>(box, "Image_13:Text_1");
    BindButton(
        box, "Button_8", [this](CWidget* w) { OnOK(w); }, EClickSound::Play);
    BindButton(
        box, "Button_7", [this](CWidget* w) { OnHide(w); }, EClickSound::Play);
    BindButton(
        root, "Image_1:Image_21:Button_9", [this](CWidget* w) { OnHide(w); }, EClickSound::Play);
    root->SetVisible(false);
}

void CGemComposePanel::ShowProp(CProp* gem)
{
    // A null gem leaves the dialog as it was, shown or hidden.
    if (!gem)
        return;
    if (m_pIcon)
        m_pIcon->InitByProp(gem);
    m_nGemID = gem->GetID();
    GetNode()->SetVisible(true);
    SetLabelText(m_pText, gem->GetPropName() + ":" + gem->GetDesc());
}

void CGemComposePanel::OnOK(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CPropTemplateGem* target = UpgradeOf(m_nGemID);
    // Ends with a log line and no notice to the player.
    if (!player || !target) {
        CLogger::Inst().Print("gem upgrade: no gem to make from gem %u", static_cast<unsigned>(m_nGemID));
        return;
    }
    // Material and count come from the target's template, not from the gem shown. If the target
    // needs 3 and the goods hold 2, the notice appears and the money is not looked at.
    if (player->GetPropCount(PLAYER_INVENTORY_GOODS, target->GetMaterialID()) < target->GetMaterialCount()) {
        WriteNotice("general_info_lack");
        return;
    }
    if (player->GetMoney() < target->GetCostMoney()) {
        WriteNotice("general_info_lack_coin");
        return;
    }
    CC2S_Compose request;
    request.m_nTemplateID = target->GetID();
    // Each confirmation makes one gem.
    request.m_nCount = 1;
    player->Send(request);
    GetNode()->SetVisible(false);
}

void CGemComposePanel::OnHide(CWidget*)
{
    GetNode()->SetVisible(false);
}
