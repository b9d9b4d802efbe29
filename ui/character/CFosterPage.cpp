/*
 * Shows one piece's added values, sends the foster request and compares the values once the answer
 * is in. Setup, the picker and the answer all lead to Select, which redraws the page. The "after"
 * labels double as the memory of the last values, so a comparison works only while the same piece
 * stays in the icon. OnOK sends through SendAndWait, and OnResult calls ReleaseResult before it
 * redraws.
 */
#include "ui/character/CFosterPage.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "uikit/SetShown.h"
#include "data/CFormula.h"
#include "data/SFosterData.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPropEquipment.h"
#include "model/Notice.h"
#include "protocol/ForgeMessages.h"
#include "ui/character/CEquipmentChangePanel.h"

#include <string>

namespace {

const char* const LAYOUT = "ronglian/chengzhang.csb";
const char* const SLOT = "Image_38:Image_27:Button_7";
const char* const FX_ANCHOR = "Image_38:Image_27";
const int CONFIRM_TAGS[3] = { 10, 11, 12 };

} // namespace

// The base is built before m_trgResult, so its constructor may keep this pointer but must not use
// the trigger yet.
CFosterPage::CFosterPage(ILoadContext* ctx, CSceneNode* parent)
    : CRonglianPage(&m_trgResult)
    , m_trgResult(this, &CFosterPage::OnResult)
{
    CreateFromRes1(ctx, LAYOUT, parent, false);
}

void CFosterPage::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* slot = FindChild<CWidget>(root, SLOT);
    m_pMainIcon = BindSlot(slot, FindChild<CWidget>(slot, "Panel_1"), [this](CWidget* w) { OnSelect(w); });
    CSceneNode* values = FindChild<CSceneNode>(root, "Image_39");
    // Value i has its old text at tag i, its new text at i + 4 and its marker at i + 8: value 2
    // uses tags 2, 6 and 10.
    for (int i = 0; i < VALUES; ++i) {
        m_pBefore[i] = dynamic_cast<CTextLabel*>(values ? values->GetChildByTag(i) : nullptr);
        m_pAfter[i] = dynamic_cast<CTextLabel*>(values ? values->GetChildByTag(i + 4) : nullptr);
        m_pMarkers[i] = dynamic_cast<CWidget*>(values ? values->GetChildByTag(i + 8) : nullptr);
    }
    for (int i = 0; i < 4; ++i)
        if (CWidget* host = TaggedFirstChild(root, i))
            m_pMaterials[i] = new CPropIcon(host, ICON_OPTIONS);
    m_pCost = FindChild<CTextLabel>(root, "Image_35:Text_3");
    m_pFxAnchor = FindChild<CSceneNode>(root, FX_ANCHOR);
    // These tags are looked up on the root, so they don't clash with the marker tags 8 to 11 under
    // Image_39.
    for (int tag : CONFIRM_TAGS)
        BindButton(
            dynamic_cast<CWidget*>(root->GetChildByTag(tag)), [this](CWidget* w) { OnOK(w); }, EClickSound::None);
    Select(nullptr);
}

void CFosterPage::Select(CProp* prop)
{
    CPropEquipment* item = AsEquipment(prop);
    // Must be read before InitByProp replaces it; afterwards every choice would look like the same
    // piece again.
    const CProp* before = m_pMainIcon ? m_pMainIcon->GetProp() : nullptr;
    if (m_pMainIcon)
        m_pMainIcon->InitByProp(item);
    CPlayer* player = CPlayer::GetMainPlayer();
    // The price depends on the player's VIP level, not on the piece.
    const SFosterData* row = item && player
        ? CFormula::Inst().GetFosterDataByVIPLevel(static_cast<unsigned char>(player->GetVIPLevel()))
        : nullptr;
    if (!row) {
        Clear();
        return;
    }
    // A foster step has one material, so only the first of the four icons is filled.
    ShowMaterial(m_pMaterials[0], row->MaterialID, row->MaterialCount);
    SetText(m_pCost, std::to_string(static_cast<int32_t>(row->Money)));
    // If a value showed 120 and the same piece now has 135, the labels read 120 and 135 and the
    // marker appears. A different piece gets its current value in both columns and no markers.
    const bool same = before == item;
    for (int i = 0; i < VALUES; ++i) {
        const std::string now = std::to_string(item->GetAddAttr(i));
        // The same piece again: what it showed becomes the value before.
        const std::string was = same && m_pAfter[i] ? m_pAfter[i]->GetString() : now;
        SetText(m_pBefore[i], was);
        SetText(m_pAfter[i], now);
        SetShown(m_pMarkers[i], same && was != now);
    }
}

void CFosterPage::Clear()
{
    for (CPropIcon* icon : m_pMaterials)
        ClearIcon(icon);
    for (int i = 0; i < VALUES; ++i) {
        SetText(m_pBefore[i], "");
        SetText(m_pAfter[i], "");
        SetShown(m_pMarkers[i], false);
    }
    SetText(m_pCost, "");
}

void CFosterPage::OnSelect(CWidget*)
{
    // The filter lets everything through; Select itself reduces the choice to equipment.
    if (CEquipmentChangePanel* picker = CEquipmentChangePanel::Inst())
        picker->ShowSelectEquipment(
            [this](const std::vector<CProp*>& items) { OnSelected(items); }, [](CProp*) { return true; });
}

void CFosterPage::OnSelected(const std::vector<CProp*>& items)
{
    Select(items.empty() ? nullptr : items.front());
}

void CFosterPage::OnOK(CWidget*)
{
    PlayForgeSound();
    CPlayer* player = CPlayer::GetMainPlayer();
    CPropEquipment* item = AsEquipment(m_pMainIcon ? m_pMainIcon->GetProp() : nullptr);
    if (!player || !item || !item->CheckFoster(player))
        return;
    CC2S_Foster request;
    request.m_PropID = item->GetPropID();
    SendAndWait(player, request);
}

void CFosterPage::OnResult(unsigned int code)
{
    ReleaseResult();
    CProp* item = m_pMainIcon ? m_pMainIcon->GetProp() : nullptr;
    // Runs before the code is looked at, so the values are fresh after either outcome. A piece
    // that is no longer valid is dropped from the page.
    Select(item && item->IsValid() ? item : nullptr);
    // Code 0 ends here, without notice or effect.
    if (code == 0)
        return;
    WriteNotice("update_equip_reforg_4");
    PlayResultFx(m_pFxAnchor);
}
