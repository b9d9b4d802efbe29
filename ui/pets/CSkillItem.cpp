/*
 * Fills one skill row from either the main player or a pet and passes its clicks on to the
 * screens. Each Show method stores the owner, the index and, for the player, the page, then looks
 * up the skill and hands it to Refresh, which picks the locked, empty or filled look. Refresh and
 * LockText read those stored members, so they must be set before the call. Clicks leave through
 * the singleton screens: a move up goes to the page or the pet view, a tick to the choice panel.
 */
#include "ui/pets/CSkillItem.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "battle/CAction.h"
#include "battle/CSkill.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "data/CInfoFormatter.h"
#include "data/SSkillTemplate.h"
#include "engine/CCheckBox.h"
#include "engine/CLogger.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CPropPet.h"
#include "ui/pets/CPetSkillView.h"
#include "ui/pets/CSkillPage.h"
#include "ui/pets/CSkillSelectPanel.h"

namespace {

const char* const ROW_LAYOUT = "juesejineng/juesezhuanyongjinengxinxikuang.csb";
constexpr int ICON_TAG = 0;

} // namespace

CSkillItem::CSkillItem(CWidget* widget, uint8_t mode)
    : m_nMode(mode)
{
    // m_nMode is set in the initializer list, ahead of this call, because OnCreated reads it to
    // choose between the move-up button and the check box.
    CreateFromExistWidget(nullptr, widget);
}

void CSkillItem::OnCreated()
{
    CWidget* row = FindChild<CWidget>(GetNode(), "Image_25");
    m_pOverlay = FindChild<CWidget>(row, "Panel_2");
    m_pLockImage = FindChild<CWidget>(row, "Panel_2:Image_26:Image_1");
    m_pLockText = FindChild<CTextLabel>(row, "Panel_2:Image_26:Text_5");
    m_pIconHost = FindChild<CWidget>(row, "Button_2:Button_1");
    m_pName = FindChild<CTextLabel>(row, "Image_2:Text_1");
    m_pCost = FindChild<CTextLabel>(row, "Image_2:Text_3");
    m_pDesc = FindChild<CTextLabel>(row, "Image_2:Text_4");
    m_pMoveUp = BindButton(
        row, "Button_3", [this](CWidget*) { OnMoveUp(); }, EClickSound::Play);
    m_pCheck = BindCheckBox(
        row, "CheckBox_1", [this](CCheckBox*, ECheckBoxEvent e) { OnSelect(e == ECheckBoxEvent::Selected); },
        EClickSound::Play);
    SetShown(m_pMoveUp, m_nMode == MODE_SLOT);
    if (m_pCheck) {
        m_pCheck->SetVisible(m_nMode == MODE_SELECT);
        m_pCheck->SetSelected(false);
    }
}

CWidget* CSkillItem::GetRes()
{
    return CUIFrame::GetRes(ROW_LAYOUT, nullptr);
}

CWidget* CSkillItem::GetIconRes(const CSkill* skill)
{
    // A missing skill, template or icon path gives null, and Refresh then leaves the icon host
    // without an icon.
    const SSkillTemplate* t = skill ? skill->GetTemplate() : nullptr;
    return t && !t->Icon.empty() ? CUIFrame::GetRes(t->Icon.c_str(), nullptr) : nullptr;
}

void CSkillItem::ShowCurSkill(uint8_t page, uint8_t slot)
{
    m_pPet = nullptr;
    m_nPage = page;
    m_nIndex = slot;
    CPlayer* player = CPlayer::GetMainPlayer();
    CSkill* const* slots = player ? player->GetSkillPage(page) : nullptr;
    // The slot is checked against PAGE_SLOTS before the array is read; a slot past the end reaches
    // Refresh as null, just like a missing player or page.
    Refresh(slots && slot < CPlayer::PAGE_SLOTS ? slots[slot] : nullptr);
}

void CSkillItem::ShowSelectSkill(uint8_t page, uint8_t index)
{
    // The choice panel reuses its rows for both owners, and a pet left here would take precedence
    // over the player in Refresh and LockText.
    m_pPet = nullptr;
    m_nPage = page;
    m_nIndex = index;
    CPlayer* player = CPlayer::GetMainPlayer();
    Refresh(player ? player->GetSkill(index) : nullptr);
}

void CSkillItem::ShowCurSkillPet(CPropPet* pet, uint8_t slot)
{
    m_pPet = pet;
    m_nIndex = slot;
    Refresh(pet ? pet->GetSelectedSkill(slot) : nullptr);
}

void CSkillItem::ShowSelectSkillPet(CPropPet* pet, uint8_t index)
{
    m_pPet = pet;
    m_nIndex = index;
    Refresh(pet ? pet->GetSkill(index) : nullptr);
}

std::string CSkillItem::LockText(const CSkill* skill) const
{
    // Dictionary texts are data: filled by placeholder, never used as printf formats.
    int need = 0;
    // A pet row asks for a star by its index and a player slot for a level by its slot, while a
    // choice row uses the skill's own requirement, or 0 without a skill.
    if (m_pPet)
        need = CFormula::Inst().GetPetSkillNeedStar(m_nIndex);
    else if (m_nMode == MODE_SLOT)
        need = CPlayer::GetSelectSkillNeedLevel(m_nIndex);
    else if (skill)
        need = skill->GetLevelRequirement();
    CInfoFormatter text(
        CDictionary::Inst().GetValueByKey(m_pPet ? "skill_locked_pet" : "skill_locked_player"));
    text << need;
    return text.GetBuf();
}

void CSkillItem::Refresh(CSkill* skill)
{
    // Held false while the check box is set below, so that a selection event raised by that change
    // is dropped in OnSelect and cannot alter the panel's tick count. Both ways out set it back to
    // true.
    m_bReady = false;
    CPlayer* player = CPlayer::GetMainPlayer();
    unsigned int usable = 0;
    if (m_pPet)
        usable = m_pPet->GetSkillCount();
    else if (player)
        usable = m_nMode == MODE_SLOT ? player->GetMaxSelectSkillCount() : player->GetSkillCount();
    // With 2 usable slots, slots 0 and 1 are open and 2 and 3 are locked. A player's choice row is
    // also locked by level: a skill that needs 30 is locked at level 25. Pet rows go by the count
    // alone.
    const bool locked = m_nIndex >= usable
        || (m_nMode == MODE_SELECT && !m_pPet && skill && player
            && skill->GetLevelRequirement() > player->GetLevel());

    // An open place without a skill shares the overlay with a locked one, but hides the lock
    // image. The icon and labels keep what they last showed.
    if (locked || !skill) {
        SetShown(m_pOverlay, true);
        SetShown(m_pLockImage, locked);
        if (m_pLockText)
            m_pLockText->SetString(
                locked ? LockText(skill) : std::string(CDictionary::Inst().GetValueByKey("skill_unlocked")));
        if (m_pCheck)
            m_pCheck->SetSelected(false);
        m_bReady = true;
        return;
    }

    SetShown(m_pOverlay, false);
    SetShown(m_pLockImage, false);
    if (m_pIconHost) {
        // A row is refreshed many times, so the old icon goes first; otherwise icons would pile up
        // in the host.
        if (CSceneNode* old = m_pIconHost->FindChildByTag(ICON_TAG))
            m_pIconHost->RemoveChild(old, true);
        if (CWidget* icon = GetIconRes(skill)) {
            icon->SetTag(ICON_TAG);
            const SPoint at = m_pIconHost->GetAnchorPointInPoints();
            icon->SetPosition(at.x, at.y);
            m_pIconHost->AddChild(icon);
            RefreshLayoutComponent(icon);
        }
    }
    const SSkillTemplate* t = skill->GetTemplate();
    CLogger::Inst().Print("pSkill->GetTemplate()->nID = %d", t ? static_cast<int>(t->SkillID) : 0);
    SetLabelText(m_pName, t ? t->Name : std::string());
    SetLabelText(m_pDesc, t ? t->Desc : std::string());
    if (m_pCost) {
        const CAction* action = skill->GetAction();
        m_pCost->SetString(std::to_string(action ? action->GetActionBaseInfo().m_nMPCost : 0u));
    }
    if (m_nMode == MODE_SLOT) {
        if (m_pMoveUp) {
            // Slot 0 has no slot above it to swap with.
            m_pMoveUp->SetEnabled(m_nIndex != 0);
            m_pMoveUp->SetBright(m_nIndex != 0);
        }
    } else if (m_pCheck) {
        // The panel counts these ticks once its rows are filled, so they have to mirror the skills
        // in use; for the player that depends on the page.
        m_pCheck->SetSelected(
            m_pPet ? m_pPet->IsUsingSkill(skill) : player && player->IsUsingSkill(skill, m_nPage));
    }
    m_bReady = true;
}

bool CSkillItem::IsSelected() const
{
    return m_pCheck && m_pCheck->IsSelected();
}

void CSkillItem::SetSelectEnabled(bool enable)
{
    if (!m_pCheck)
        return;
    // A ticked row stays usable even at the limit, or the player could not untick it to make room
    // for another skill.
    const bool usable = enable || m_pCheck->IsSelected();
    m_pCheck->SetEnabled(usable);
    m_pCheck->SetBright(usable);
}

void CSkillItem::OnMoveUp()
{
    if (m_pPet) {
        if (CPetSkillView* view = CPetSkillView::Inst())
            view->OnSkillMoveUp(m_nIndex);
    } else if (CSkillPage* page = CSkillPage::Inst()) {
        page->OnSkillMoveUp(m_nIndex);
    }
}

void CSkillItem::OnSelect(bool selected)
{
    if (!m_bReady)
        return;
    if (CSkillSelectPanel* panel = CSkillSelectPanel::Inst())
        panel->OnSelect(selected);
}
