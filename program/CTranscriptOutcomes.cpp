// The transcript's lines for what a request or a choice came to, which otherwise only
// the widgets show: the profession the creation shows, a pet training's proposal,
// refusal and keeping, the store's quantity dialog and the skill slots after a choice.
#include "program/CTranscript.h"

#include "CommonFile/ParseCount.h"
#include "app/CSelectCharPanel.h"
#include "battle/CSkill.h"
#include "data/CFormula.h"
#include "data/SSkillTemplate.h"
#include "data/SWorkData.h"
#include "engine/CPageView.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "model/CPlayer.h"
#include "model/CPropPet.h"
#include "model/CPropTemplate.h"
#include "program/CScreenNames.h"
#include "ui/pets/CPetFoster.h"
#include "ui/store/CStorePage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace {

// "A, B" of the skills in the slots, "none" for none.
template <class Slot> std::string SkillNames(Slot slot, int count)
{
    std::string names;
    for (int i = 0; i < count; ++i)
        if (const CSkill* skill = slot(i); skill && skill->GetTemplate())
            names += (names.empty() ? "" : ", ") + skill->GetTemplate()->Name;
    return names.empty() ? "none" : names;
}

// The labels' texts, ", " between them.
template <class Label> std::string LabelTexts(Label label)
{
    std::string texts;
    for (int i = 0; i < CPropPet::FOSTER_ATTR_COUNT; ++i)
        texts += (i > 0 ? ", " : "") + (label(i) ? label(i)->GetString() : std::string("-"));
    return texts;
}

} // namespace

void CTranscript::ReportProfession()
{
    // The page view's page is all it reads: no count tells its turn, and only while the
    // creation shows is it looked at.
    const CSelectCharPanel* create = CSelectCharPanel::Inst();
    const CPageView* pages = create && create->IsVisible() ? create->GetPageView() : nullptr;
    const long profession = pages ? static_cast<long>(pages->GetCurrentPageIndex()) + 1 : -1;
    if (profession == m_nProfession)
        return;
    m_nProfession = profession;
    if (!pages)
        return;
    const SWorkData* work = CFormula::Inst().GetWorkDataByID(static_cast<unsigned short>(profession));
    Print(
        "profession: " + std::to_string(profession) + " " + (work ? work->Texts[0] : std::string("unknown")));
}

void CTranscript::ReportPetTraining()
{
    const unsigned long long changes = CPetFoster::GetOutcomeChanges();
    if (changes == m_nPetTrainingSeen)
        return;
    m_nPetTrainingSeen = changes;
    const CPetFoster* foster = CPetFoster::GetLatestOutcome();
    if (!foster)
        return;
    const CPropPet* pet = foster->GetPet();
    const std::string name = pet ? pet->GetPropName() : std::string("no pet");
    switch (foster->GetOutcome()) {
    case CPetFoster::OUTCOME_PROPOSED:
        Print("pet training: " + name + " proposed "
            + LabelTexts([foster](int i) { return foster->GetProposedLabel(i); }));
        break;
    case CPetFoster::OUTCOME_REFUSED:
        Print("pet training: " + name + " refused, code " + std::to_string(foster->GetOutcomeCode()));
        break;
    case CPetFoster::OUTCOME_KEPT:
        Print("pet training: " + name + " kept "
            + LabelTexts([foster](int i) { return foster->GetCurrentLabel(i); }));
        break;
    case CPetFoster::OUTCOME_NONE:
        break;
    }
}

void CTranscript::ReportStoreDialog()
{
    // Whether the dialog shows changes only with the widgets' counts; what its field holds
    // changes also by typing, so it is read at every look while the dialog shows.
    const SWidgetChanges look = WidgetChanges();
    const CStorePage* store = CStorePage::Inst();
    if (look != m_StoreDialogLook) {
        m_StoreDialogLook = look;
        m_bStoreDialogShown = store && CScreenNames::IsShown(store->GetSaleNode());
    }
    if (!m_bStoreDialogShown || !store) {
        m_strStoreDialog.clear();
        return;
    }
    const CStorePage::SQuantityOffer& offer = store->GetQuantityOffer();
    const CPropTemplate* item = CPropTemplate::GetTemplateByID(offer.TemplateId);
    const CTextField* field = store->GetQuantityField();
    const std::string typed = field ? field->GetString() : std::string();
    std::string line = "store dialog: "
        + (item ? item->GetPropName() : "item " + std::to_string(offer.TemplateId)) + ", quantity " + typed;
    // The price of a quantity the purchase would send; another is refused before any.
    const unsigned long long quantity = ParseCount(typed, 1, UINT32_MAX).value_or(0);
    if (CStorePage::boBetweenOne_Hundred(static_cast<int>(std::min<unsigned long long>(quantity, INT_MAX))))
        line += ", price " + std::to_string(store->QuantityDiamonds(static_cast<uint32_t>(quantity)))
            + " diamonds";
    if (line == m_strStoreDialog)
        return;
    m_strStoreDialog = line;
    Print(line);
}

void CTranscript::OnSkillPages(CPlayer* player)
{
    // The answer names one page: all three are printed, the others as they were.
    if (!player)
        return;
    std::string line = "skill slots:";
    for (unsigned char page = 0; page < CPlayer::SKILL_PAGES; ++page) {
        CSkill* const* slots = player->GetSkillPage(page);
        line += std::string(page > 0 ? ";" : "") + " page " + std::to_string(page) + ": "
            + SkillNames([slots](int i) { return slots[i]; }, CPlayer::PAGE_SLOTS);
    }
    Print(line);
}

void CTranscript::OnPetSkills(CPropPet* pet)
{
    if (pet)
        Print("pet skill slots, " + pet->GetPropName() + ": "
            + SkillNames([pet](int i) { return pet->GetSelectedSkill(i); }, CPropPet::SKILL_COUNT));
}
