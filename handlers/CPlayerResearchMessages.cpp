// Research answers: a new research, and finishing, cancelling or speeding up one.
#include "model/CPlayer.h"
#include "handlers/CPlayerMessageHandlers.h"

#include "CommonFile/CBufReader.h"
#include "CommonFile/CStringHelper.h"
#include "CommonFile/Convert.h"
#include "app/CMainPanel.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplateEquipment.h"
#include "model/Notice.h"
#include "protocol/MessageTail.h"
#include "protocol/ResearchMessages.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/character/CInventoryPage.h"
#include "ui/character/ResearchCancelPage.h"
#include "ui/character/ResearchInstitutePage.h"

#include <string>
#include <vector>

// Keeps m_InstituteData in step with the server's research answers and moves the research screens
// along with it. A new or speeded-up research replaces the record from the message's tail, while
// finishing or cancelling clears it. The record is changed before the screens are touched, since
// the equipment panel is given its end time from there.
template <> void CPlayer::OnPackage(const CS2C_NewResearch* record)
{
    const CS2C_NewResearch& msg = *record;
    if (msg.m_nOk != 1) {
        WriteNotice("Requset_failure");
        return;
    }
    CBufReader tail = GetMessageTail(msg);
    InitInstituteData(tail);
    std::vector<std::string> parts;
    // A gem text of "101,205" puts 101 in the first hole and 205 in the second, and leaves the
    // others 0. Entries beyond HOLE_COUNT are dropped, which keeps the writes inside the array.
    CStringHelper::Split(m_InstituteData.m_strGems, parts, ",");
    unsigned short gems[CPropEquipment::HOLE_COUNT] = {};
    for (size_t i = 0; i < parts.size() && i < CPropEquipment::HOLE_COUNT; ++i)
        gems[i] = Convert::StringTo<unsigned short>(parts[i]);
    // Shown only, so drawn unseeded; a record naming no equipment shows nothing.
    auto* equipment = dynamic_cast<CPropTemplateEquipment*>(
        CPropTemplate::GetTemplateByID(static_cast<unsigned short>(m_InstituteData.m_nEquipTemplateID)));
    if (!equipment)
        return;
    CReference<CProp> item(equipment->CreateProp());
    // The static cast relies on an equipment template creating a CPropEquipment.
    static_cast<CPropEquipment*>(item.GetPtr())->SetGemID(gems);
    if (CMainPanel* main = CMainPanel::Inst())
        main->SetPage(0);
    if (CEquipmentInfoPanel* panel = CEquipmentInfoPanel::Inst()) {
        panel->Refresh(m_InstituteData.m_nEndTime, item);
        panel->SetVisible(true);
    }
}

template <> void CPlayer::OnPackage(const CS2C_ResearchOperation* record)
{
    const CS2C_ResearchOperation& msg = *record;
    // An operation outside 1 to 3 is dropped without a notice, so the default branch below stands
    // for operation 3 alone.
    if (msg.m_nOperation < 1 || msg.m_nOperation > 3)
        return;
    if (msg.m_nOk != 1) {
        WriteNotice("Requset_failure");
        return;
    }
    CEquipmentInfoPanel* panel = CEquipmentInfoPanel::Inst();
    switch (msg.m_nOperation) {
    case 1:
        WriteNotice("Research_finish");
        m_InstituteData.Clear();
        if (panel)
            panel->HideRoot();
        if (CInventoryPage* inventory = CInventoryPage::Inst())
            inventory->ShowFullScreen();
        break;
    case 2:
        m_InstituteData.Clear();
        if (ResearchCancelPage* cancel = ResearchCancelPage::Inst())
            cancel->SetVisible(false);
        if (panel)
            panel->HideRoot();
        if (ResearchInstitutePage* wizard = ResearchInstitutePage::Inst()) {
            wizard->Refresh(1);
            wizard->ShowFullScreen();
        }
        break;
    default:
        // Reason 1 comes with m_nOk set, yet the record and its end time stay as they are and the
        // tail is not read.
        if (msg.m_nReason == 1) {
            WriteNotice("Have_speeduped");
            break;
        }
        {
            CBufReader tail = GetMessageTail(msg);
            InitInstituteData(tail);
        }
        // Only the end time is new here, so no item is built and the panel gets null in its place.
        if (panel)
            panel->Refresh(m_InstituteData.m_nEndTime, nullptr);
        break;
    }
}
