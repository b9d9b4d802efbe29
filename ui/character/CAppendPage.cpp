/*
 * Shows a piece of equipment with its next append level's costs and sends the request to raise it.
 * Changes of piece go through Select, whether from the picker, after the server's answer or at
 * creation, so both icons and the costs stay in step. The chosen piece is kept only in the main
 * icon, and the other handlers read it back from there. OnOK sends and waits; OnResult releases
 * that wait before it shows the piece again.
 */
#include "ui/character/CAppendPage.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "uikit/SetShown.h"
#include "data/CFormula.h"
#include "data/SAppendData.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPropEquipment.h"
#include "model/Notice.h"
#include "protocol/ForgeMessages.h"
#include "ui/character/CEquipmentChangePanel.h"

namespace {

const char* const LAYOUT = "ronglian/zhuijia.csb";

// The row is looked up by the level to be reached: a piece at append level 3 gets row 4. Null
// means no piece or no row for that level, and Select treats both as nothing to append.
const SAppendData* NextRow(const CPropEquipment* item)
{
    return item ? CFormula::Inst().GetAppendDataByLevel(static_cast<unsigned char>(item->GetAppendLevel() + 1))
                : nullptr;
}

} // namespace

CAppendPage::CAppendPage(ILoadContext* ctx, CSceneNode* parent)
    : CRonglianPage(&m_trgResult)
    , m_trgResult(this, &CAppendPage::OnResult)
{
    CreateFromRes1(ctx, LAYOUT, parent, false);
}

void CAppendPage::OnCreated()
{
    CWidget* root = GetNode();
    m_pMainIcon = BindSlot(FindChild<CWidget>(root, "Image_4:Button_1"),
        FindChild<CWidget>(root, "Image_4:Button_1:Panel_1"), [this](CWidget* w) { OnSelect(w); });
    if (CWidget* host = FindChild<CWidget>(root, "Image_8:Button_2:Panel_1_0"))
        m_pResultIcon = new CPropIcon(host, ICON_OPTIONS);
    m_Costs.Bind(root, "Image_13:Text_1", "Image_15:Text_2", [this](CWidget* w) { OnSwitchOptionalMaterial(w); });
    m_pBarHolder = FindChild<CWidget>(root, "Image_9");
    m_pFxAnchor = FindChild<CSceneNode>(root, "Panel_1");
    // The button's own click sound is off because OnOK plays the forge sound.
    BindButton(
        root, "Button_3", [this](CWidget* w) { OnOK(w); }, EClickSound::None);
    Select(nullptr);
}

void CAppendPage::Select(CProp* prop)
{
    CPropEquipment* item = AsEquipment(prop);
    // The page has no experience bar.
    SetShown(m_pBarHolder, false);
    if (m_pMainIcon)
        m_pMainIcon->InitByProp(item);
    const SAppendData* row = NextRow(item);
    // A piece with no further row stays in the main icon, while the result icon is cleared and no
    // costs are passed on.
    if (!row) {
        ClearIcon(m_pResultIcon);
        m_Costs.Show(nullptr);
        return;
    }
    if (m_pResultIcon)
        m_pResultIcon->InitByProp(item);
    const CForgeCosts::SRow costs = CForgeCosts::Of(*row);
    m_Costs.Show(&costs);
}

void CAppendPage::OnSelect(CWidget*)
{
    if (CEquipmentChangePanel* picker = CEquipmentChangePanel::Inst())
        picker->ShowSelectEquipment(
            [this](const std::vector<CProp*>& items) { OnSelected(items); }, [](CProp*) { return true; });
}

void CAppendPage::OnSelected(const std::vector<CProp*>& items)
{
    Select(items.empty() ? nullptr : items.front());
}

void CAppendPage::OnSwitchOptionalMaterial(CWidget*)
{
    CPropEquipment* item = AsEquipment(m_pMainIcon ? m_pMainIcon->GetProp() : nullptr);
    const SAppendData* row = NextRow(item);
    const CForgeCosts::SRow costs = row ? CForgeCosts::Of(*row) : CForgeCosts::SRow();
    m_Costs.Toggle(item != nullptr, row ? &costs : nullptr);
}

void CAppendPage::OnOK(CWidget*)
{
    PlayForgeSound();
    CPlayer* player = CPlayer::GetMainPlayer();
    CPropEquipment* item = AsEquipment(m_pMainIcon ? m_pMainIcon->GetProp() : nullptr);
    if (!player || !item || !item->CheckAppend(player, m_Costs.IsOptionalOn()))
        return;
    CC2S_Append request;
    request.m_PropID = item->GetPropID();
    request.m_nProtect = m_Costs.IsOptionalOn() ? 1 : 0;
    SendAndWait(player, request);
}

void CAppendPage::OnResult(unsigned int code)
{
    ReleaseResult();
    CProp* item = m_pMainIcon ? m_pMainIcon->GetProp() : nullptr;
    // Selecting the same piece again rereads its append level and so its costs; one no longer
    // valid empties the page.
    Select(item && item->IsValid() ? item : nullptr);
    // Zero ends here quietly; the notice and the effect are for nonzero codes.
    if (code == 0)
        return;
    WriteNotice("update_equip_reforg_1");
    PlayResultFx(m_pFxAnchor);
}
