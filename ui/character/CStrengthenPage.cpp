/*
 * Shows the next strengthening step for a piece of equipment or for the cloak, and sends the
 * request for it. m_bCloak tells which view is on: Select clears it, SelectCloak sets it, and OnOK
 * and OnResult branch on it. The chosen equipment is not stored apart from the main icon, so
 * toggling, confirming and the result read it back from there. After a confirm, OnResult releases
 * the trigger and redraws the page from the current state.
 */
#include "ui/character/CStrengthenPage.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "uikit/SetShown.h"
#include "data/CFormula.h"
#include "data/SCloakStrengthenData.h"
#include "data/SStrengthenData.h"
#include "engine/CLoadingBar.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPropEquipment.h"
#include "model/Notice.h"
#include "protocol/ForgeMessages.h"
#include "ui/character/CEquipmentChangePanel.h"

#include <string>

namespace {

const char* const LAYOUT = "ronglian/qianghua.csb";

} // namespace

// The base receives the address of m_trgResult before that member is constructed. This works
// because the base constructor only stores the pointer and must not use it.
CStrengthenPage::CStrengthenPage(ILoadContext* ctx, CSceneNode* parent)
    : CRonglianPage(&m_trgResult)
    , m_trgResult(this, &CStrengthenPage::OnResult)
{
    CreateFromRes1(ctx, LAYOUT, parent, false);
}

void CStrengthenPage::OnCreated()
{
    CWidget* root = GetNode();
    const auto select = [this](CWidget* w) { OnSelect(w); };
    m_pMainIcon
        = BindSlot(FindChild<CWidget>(root, "Image_9:Button_4"), FindChild<CWidget>(root, "Image_9:Button_4:Panel_1"), select);
    if (CWidget* host = FindChild<CWidget>(root, "Image_9_0:Button_9:Panel_1_0"))
        m_pPreviewIcon = new CPropIcon(host, ICON_OPTIONS);
    m_Costs.Bind(root, "Image_21:Text_2", "Image_21_0:Text_2_0", [this](CWidget* w) { OnSwitchOptionalMaterial(w); });
    CSceneNode* markers = FindChild<CSceneNode>(root, "Image_20");
    for (int i = 0; i < MARKERS; ++i)
        m_pMarkers[i] = dynamic_cast<CWidget*>(markers ? markers->GetChildByTag(i) : nullptr);
    m_pBarHolder = FindChild<CWidget>(root, "Image_19");
    m_pBar = FindChild<CLoadingBar>(root, "Image_19:LoadingBar_1");
    m_pBarLabel = dynamic_cast<CTextLabel*>(m_pBar ? m_pBar->GetFirstChild() : nullptr);
    m_pFxAnchor = FindChild<CSceneNode>(root, "Panel_1");
    BindButton(
        root, "Button_7", [this](CWidget* w) { OnOK(w); }, EClickSound::None);
    // The page starts empty and in the equipment view.
    Select(nullptr);
}

void CStrengthenPage::Select(CProp* prop)
{
    CPropEquipment* item = AsEquipment(prop);
    // These three calls undo what SelectCloak does to the bar and the two labels.
    SetShown(m_pBarHolder, false);
    SetShown(m_Costs.ChanceLabel, true);
    SetShown(m_Costs.BonusLabel, true);
    if (m_pMainIcon)
        m_pMainIcon->InitByProp(item);
    const unsigned int level = item ? item->GetStrengthenLevel() : 0;
    ShowMarkers(level);
    // Cleared before the early return below, so even an empty selection leaves the cloak view and
    // OnOK cannot send a cloak request.
    m_bCloak = false;
    // An equipment row is looked up by the level it leads to: a piece at level 3 uses the row for
    // level 4.
    const SStrengthenData* row
        = item ? CFormula::Inst().GetStrengthenDataByLevel(static_cast<unsigned char>(level + 1)) : nullptr;
    // No row means no equipment or no further level. The main icon and the markers stay as just
    // drawn, and only the preview and the costs are emptied.
    if (!row) {
        ClearIcon(m_pPreviewIcon);
        m_Costs.Show(nullptr);
        return;
    }
    if (m_pPreviewIcon)
        m_pPreviewIcon->InitTemplate(item->GetID(), static_cast<uint16_t>(level + 1), 0);
    const CForgeCosts::SRow costs = CForgeCosts::Of(*row);
    m_Costs.Show(&costs);
}

void CStrengthenPage::SelectCloak()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    // Level 0 stands for no cloak and is never looked up; the method then returns before it has
    // touched any widget.
    const unsigned int level = player ? player->GetCloakLevel() : 0;
    const SCloakStrengthenData* row
        = level != 0 ? CFormula::Inst().GetCloakStrengthenData(static_cast<unsigned char>(level)) : nullptr;
    if (!row)
        return;
    // The experience bar takes the place of the chance and bonus labels.
    SetShown(m_pBarHolder, true);
    SetShown(m_Costs.ChanceLabel, false);
    SetShown(m_Costs.BonusLabel, false);
    // The cloak's icon is the row's last text column.
    ShowCloakIcon(m_pMainIcon, row->Unused4.c_str(), level);
    ShowMarkers(level);
    // Set only once the current row is found, but before the check for a next level, so a cloak at
    // its last level still has its own view.
    m_bCloak = true;
    ClearIcon(m_pPreviewIcon);
    // A cloak step uses the first material slot alone. Slots 1 to 3 and the optional one are
    // emptied so that an earlier piece's costs do not remain.
    for (int i = 1; i < 4; ++i)
        ClearIcon(m_Costs.Materials[i]);
    ClearIcon(m_Costs.Optional);
    // The next row only says there is a next level; the current row prices the step.
    const SCloakStrengthenData* next = CFormula::Inst().GetCloakStrengthenData(static_cast<unsigned char>(level + 1));
    // At the last level the bar is full and the costs are blank, while the main icon and markers
    // still show the cloak.
    if (!next) {
        if (m_pBar)
            m_pBar->SetPercent(100.0f);
        SetText(m_pBarLabel, "");
        ClearIcon(m_Costs.Materials[0]);
        SetText(m_Costs.CostLabel, "");
        SetText(m_Costs.SecondLabel, "");
        return;
    }
    ShowCloakIcon(m_pPreviewIcon, next->Unused4.c_str(), level + 1);
    const uint32_t exp = player->GetCloakExp();
    // This is the divisor for the bar, hence the zero test. With 50 of 200 the bar stands at 25
    // percent, and multiplying by 100.0 works in double, so a large experience value does not
    // wrap.
    const uint32_t need = row->ExpToLevel;
    // A row that needs no experience is full.
    if (m_pBar)
        m_pBar->SetPercent(need != 0 ? static_cast<float>(exp * 100.0 / need) : 100.0f);
    SetText(m_pBarLabel, std::to_string(static_cast<int32_t>(exp)) + "/" + std::to_string(static_cast<int32_t>(need)));
    ShowMaterial(m_Costs.Materials[0], row->MaterialID, row->MaterialCount);
    SetText(m_Costs.CostLabel, std::to_string(static_cast<int32_t>(row->Money)));
    SetText(m_Costs.SecondLabel, std::to_string(static_cast<int32_t>(row->Unused3)));
}

void CStrengthenPage::ShowCloakIcon(CPropIcon* icon, const char* layout, unsigned int level)
{
    if (!icon)
        return;
    // The icon is emptied first so that nothing of an earlier item stays under the cloak's
    // widgets.
    icon->InitByProp(nullptr);
    icon->InitWidgets(layout, 5, true, 0, static_cast<uint16_t>(level), 0);
}

void CStrengthenPage::ShowMarkers(unsigned int level)
{
    // Level 3 shows markers 0, 1 and 2; level 0 shows none, and 12 or more shows the whole row.
    for (int i = 0; i < MARKERS; ++i)
        SetShown(m_pMarkers[i], static_cast<unsigned int>(i) < level);
}

void CStrengthenPage::OnSelect(CWidget*)
{
    // The filter accepts whatever the picker offers; Select still turns anything that is not
    // equipment into an empty page.
    if (CEquipmentChangePanel* picker = CEquipmentChangePanel::Inst())
        picker->ShowSelectEquipment(
            [this](const std::vector<CProp*>& items) { OnSelected(items); }, [](CProp*) { return true; });
}

void CStrengthenPage::OnSelected(const std::vector<CProp*>& items)
{
    // Only the first picked item counts, and an empty pick clears the page.
    Select(items.empty() ? nullptr : items.front());
}

void CStrengthenPage::OnSwitchOptionalMaterial(CWidget*)
{
    CPropEquipment* item = m_pMainIcon ? AsEquipment(m_pMainIcon->GetProp()) : nullptr;
    // The same level + 1 lookup as in Select, so toggling the optional material works on the costs
    // already shown.
    const SStrengthenData* row = item
        ? CFormula::Inst().GetStrengthenDataByLevel(static_cast<unsigned char>(item->GetStrengthenLevel() + 1))
        : nullptr;
    const CForgeCosts::SRow costs = row ? CForgeCosts::Of(*row) : CForgeCosts::SRow();
    m_Costs.Toggle(item != nullptr, row ? &costs : nullptr);
}

void CStrengthenPage::OnOK(CWidget*)
{
    // The sound answers the press itself, so it also plays when a check below stops the request.
    PlayForgeSound();
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    if (m_bCloak) {
        // A failed check returns before SendAndWait, so no trigger is left waiting for a code that
        // would not come.
        if (!CPropEquipment::CheckStrengthenCloak(player))
            return;
        SendAndWait(player, CC2S_StrengthenCloak());
        return;
    }
    CPropEquipment* item = m_pMainIcon ? AsEquipment(m_pMainIcon->GetProp()) : nullptr;
    if (!item || !item->CheckStrengthen(player, m_Costs.IsOptionalOn()))
        return;
    CC2S_Strengthen request;
    request.m_PropID = item->GetPropID();
    // The same switch state went into CheckStrengthen, so the request carries the choice that was
    // checked.
    request.m_nProtect = m_Costs.IsOptionalOn() ? 1 : 0;
    SendAndWait(player, request);
}

void CStrengthenPage::OnResult(unsigned int code)
{
    // The trigger serves one code only; left registered, it would also take the next result, which
    // may answer another request.
    ReleaseResult();
    // The view that is on now gets redrawn, even if the player changed it after sending.
    if (m_bCloak) {
        SelectCloak();
    } else {
        // The item may have stopped being valid while the page waited, and then the page is
        // emptied.
        CProp* item = m_pMainIcon ? m_pMainIcon->GetProp() : nullptr;
        Select(item && item->IsValid() ? item : nullptr);
    }
    // A code of 0 still redraws the page but brings neither the notice nor the effect.
    if (code == 0)
        return;
    WriteNotice("update_equip_reforg_2");
    PlayResultFx(m_pFxAnchor);
}
