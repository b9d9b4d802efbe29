/*
 * Shows one of the player's skill pages and keeps it current while the tab is visible. OnCreated
 * builds the slot rows and the page boxes, OnSwitchPage changes m_nPage, and the inherited Refresh
 * redraws the slots from it. The same m_nPage is handed to the choice panel.
 */
#include "ui/pets/CSkillPage.h"

#include "uikit/BindWidget.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "engine/CCheckBox.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"
#include "ui/pets/CSkillSelectPanel.h"

CSkillPage::CSkillPage(ILoadContext* ctx, CSceneNode* parent)
    : m_trgSelectSkill(this, &CSkillPage::OnPlayerSelectSkill)
    , m_Watch({ { PLAYER_EVENT_SKILL_PAGES, &m_trgSelectSkill } })
{
    CreateFromRes(ctx, "juesejineng/jinengzhuye.csb", parent, false);
}

void CSkillPage::OnCreated()
{
    CWidget* root = GetNode();
    BuildList("diban:ScrollView_1", false);
    // The last page, index 2, is the one shown first.
    m_nPage = PAGES - 1;
    BindButton(
        root, "diban:Button_1_0", [this](CWidget*) { OnChangeSkill(); }, EClickSound::Play);
    CWidget* base = FindChild<CWidget>(root, "diban");
    for (uint8_t j = 0; j < PAGES && base; ++j) {
        // The boxes are found by tag, 0 to 2, which doubles as the page index. A child that is
        // missing or no check box leaves a null entry, which OnSwitchPage skips.
        auto* box = dynamic_cast<CCheckBox*>(base->GetChildByTag(j));
        m_pPageBoxes[j] = box;
        if (!box)
            continue;
        box->SetSelected(j == m_nPage);
        box->SetTouchEnabled(j != m_nPage);
        BindCheckBox(
            box,
            [this](
                CCheckBox* sender, ECheckBoxEvent e) { OnSwitchPage(sender, e == ECheckBoxEvent::Selected); },
            EClickSound::Play);
    }
}

void CSkillPage::OnSetVisible(bool visible)
{
    if (!visible) {
        m_Watch.Stop();
        return;
    }
    // Events are not followed while hidden, so the slots are read afresh on each showing.
    Refresh();
    m_Watch.Follow();
}

void CSkillPage::OnPlayerSelectSkill()
{
    Refresh();
}

void CSkillPage::OnChangeSkill()
{
    if (CSkillSelectPanel* panel = CSkillSelectPanel::Inst())
        panel->Show(m_nPage);
}

void CSkillPage::OnSwitchPage(CCheckBox* sender, bool selected)
{
    if (!selected || !sender)
        return;
    // A box that is not one of the three (another tag) changes nothing.
    const int tag = sender->GetTag();
    if (tag < 0 || tag >= PAGES || m_pPageBoxes[tag] != sender)
        return;
    m_nPage = static_cast<uint8_t>(tag);
    Refresh();
    for (CCheckBox* box : m_pPageBoxes) {
        if (!box)
            continue;
        if (box != sender)
            box->SetSelected(false);
        // The current page's box takes no touches, so it cannot be unticked and leave no page
        // chosen.
        box->SetTouchEnabled(box != sender);
    }
}
