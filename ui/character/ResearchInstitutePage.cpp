/*
 * Leads the player through four steps, profession, level, equipment type and gems, and then sends
 * one research request. Refresh enters a step, shows its page and clears its choice; the select
 * handlers store the new choice, and OnNextStep refuses to go on while it is still 0. The order
 * matters, because OnSelectType looks up the equipment template with the profession and level
 * chosen before it. The last step sends that template with the gem ids and their levels.
 */
#include "ui/character/ResearchInstitutePage.h"

#include "uikit/BindWidget.h"
#include "uikit/CFxManager.h"
#include "uikit/CPropInfo.h"
#include "uikit/CRichTextFormatter.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetShown.h"
#include "CommonFile/CReference.h"
#include "engine/CCheckBox.h"
#include "engine/CLoadingBar.h"
#include "engine/CLogger.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplateEquipment.h"
#include "model/EPropType.h"
#include "model/Notice.h"
#include "protocol/ResearchMessages.h"

#include <sstream>
#include <utility>

namespace {

const char* const LAYOUT = "yanjiusuo/yanjiusuozhuye.csb";
const char* const PANEL = "Image_9:Image_4";
// Indexed by step number minus one, since m_nStep counts from 1.
const char* const STEP_LAYOUTS[ResearchInstitutePage::STEPS] = { "yanjiusuo/xuanzezhiye.csb",
    "yanjiusuo/xuanzedengji.csb", "yanjiusuo/xuanzebuwei.csb", "yanjiusuo/xuanzebaoshi.csb" };
const char* const HIGHLIGHT_FX = "fx/sqFx/shenqitexiao1.csb";
constexpr int FX_FOREVER = -1;
// Players from this level on have no higher band to choose.
constexpr uint16_t HIGHEST_BAND_LEVEL = 50;
// Levels are grouped in fives, each band named by its lowest level: 20 to 24 belong to 20.
constexpr uint16_t BAND = 5;
// The fifth gem needs the four before it.
constexpr int FIFTH_GEM = ResearchInstitutePage::GEMS - 1;

// Null in, null out, as in ChildAt, so lookups can be chained through a layout that lacks a node.
// A child of another class gives null as well.
CWidget* ChildByTag(CSceneNode* node, int tag)
{
    return node ? dynamic_cast<CWidget*>(node->GetChildByTag(tag)) : nullptr;
}

// The n-th child (from 0) of a node, as a widget.
CWidget* ChildAt(CSceneNode* node, size_t n)
{
    if (!node || node->GetChildren().size() <= n)
        return nullptr;
    return dynamic_cast<CWidget*>(node->GetChildren()[n]);
}

float GemBarPercent(uint16_t level)
{
    // Converted to float before dividing, as whole numbers would drop the fraction. MAX_GEM_LEVEL
    // gives 100.
    return static_cast<float>(level) * 100.0f / static_cast<float>(ResearchInstitutePage::MAX_GEM_LEVEL);
}

// Starts the effect once on the highlight and then hides the node. Later choices only switch its
// visibility and never start the effect again.
void HideHighlight(CWidget* highlight)
{
    if (!highlight)
        return;
    CFxManager::Inst()->PlayFx(HIGHLIGHT_FX, highlight, FX_FOREVER, nullptr);
    highlight->SetVisible(false);
}

} // namespace

ResearchInstitutePage::ResearchInstitutePage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

// Turns a sender's tag into an index from 0: with first 1, tag 1 gives 0 and tag 0 gives -1.
// Handlers return on -1, so the index is within their arrays.
int ResearchInstitutePage::TagIndex(const CWidget* sender, int first, int count)
{
    const int tag = sender ? sender->GetTag() : -1;
    return tag >= first && tag < first + count ? tag - first : -1;
}

void ResearchInstitutePage::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    CWidget* panel = FindChild<CWidget>(root, PANEL);
    BindButton(panel, "Button_1", [this](CWidget* sender) { OnNextStep(sender); }, EClickSound::Play);
    BindButton(panel, "Button_1_0", [this](CWidget* sender) { OnPreviousStep(sender); }, EClickSound::Play);
    CWidget* container = FindChild<CWidget>(panel, "Image_10");
    for (int i = 0; i < STEPS; ++i) {
        // Loaded without a parent and attached to the container below. A step that fails to load
        // stays null, and the lookups under it then find nothing.
        m_pSteps[i] = CUIFrame::GetRes(STEP_LAYOUTS[i], nullptr);
        if (!m_pSteps[i]) {
            CLogger::Inst().Print("research: step %s not loaded", STEP_LAYOUTS[i]);
            continue;
        }
        m_pSteps[i]->SetVisible(i == 0);
        if (container) {
            container->AddChild(m_pSteps[i]);
        } else {
            // Nowhere to show it: freed again, and the step stays empty.
            TRetained<CWidget> orphan(m_pSteps[i]);
            m_pSteps[i] = nullptr;
        }
    }

    // The boxes carry tags from 1, so that the tag is the profession's number and 0 can mean that
    // none is chosen.
    for (int p = 0; p < WORKS; ++p) {
        m_pWorks[p] = dynamic_cast<CCheckBox*>(ChildByTag(m_pSteps[0], p + 1));
        BindButton(m_pWorks[p], [this](CWidget* sender) { OnSelectWork(sender); }, EClickSound::Play);
    }

    const char* const levelPaths[LEVEL_BUTTONS] = { "Image_4:Button_1", "Image_7:Button_2" };
    const char* const highlightNames[LEVEL_BUTTONS] = { "Panel_1", "Panel_2" };
    // The array index is also the level option: OnSelectLevel reads it from the button's tag, so
    // the layout must tag the two buttons 0 and 1 in this order.
    for (int i = 0; i < LEVEL_BUTTONS; ++i) {
        m_pLevelButtons[i] = BindButton(
            m_pSteps[1], levelPaths[i], [this](CWidget* sender) { OnSelectLevel(sender); }, EClickSound::Play);
        m_pLevelHighlights[i] = FindChild<CWidget>(m_pLevelButtons[i], highlightNames[i]);
        HideHighlight(m_pLevelHighlights[i]);
    }

    // The node tagged with the type holds the button as its first child, and the button holds its
    // highlight the same way. OnSelectType reads the button's own tag, so that must be the type
    // too.
    for (int t = FIRST_TYPE; t <= LAST_TYPE; ++t) {
        CWidget* button = ChildAt(ChildByTag(m_pSteps[2], t), 0);
        BindButton(button, [this](CWidget* sender) { OnSelectType(sender); }, EClickSound::Play);
        m_pTypeHighlights[t - FIRST_TYPE] = ChildAt(button, 0);
        HideHighlight(m_pTypeHighlights[t - FIRST_TYPE]);
    }
    if (CTextLabel* text = FindChild<CTextLabel>(m_pSteps[2], "Text_1"))
        m_pDescription = new CRichTextFormatter(text);

    // Within a row, child 1 is the box and child 2 holds reduce, add and bar in that order, with
    // the level text inside the bar. The handlers take the row from the sender's tag, so box and
    // buttons must each be tagged with the row's number.
    for (int r = 0; r < GEMS; ++r) {
        CWidget* row = ChildByTag(ChildByTag(m_pSteps[3], r), r);
        m_pGemBoxes[r] = dynamic_cast<CCheckBox*>(ChildAt(row, 1));
        BindButton(m_pGemBoxes[r], [this](CWidget* sender) { OnSelectGem(sender); }, EClickSound::Play);
        CWidget* levels = ChildAt(row, 2);
        BindButton(ChildAt(levels, 0), [this](CWidget* sender) { OnGemLevelReduce(sender); }, EClickSound::Play);
        BindButton(ChildAt(levels, 1), [this](CWidget* sender) { OnGemLevelAdd(sender); }, EClickSound::Play);
        m_pGemBars[r] = dynamic_cast<CLoadingBar*>(ChildAt(levels, 2));
        m_pGemTexts[r] = dynamic_cast<CTextLabel*>(ChildAt(m_pGemBars[r], 0));
        if (m_pGemBars[r])
            m_pGemBars[r]->SetPercent(0.0f);
        if (!m_pGemBoxes[r] || !m_pGemBars[r] || !m_pGemTexts[r])
            CLogger::Inst().Print("research: gem row %d incomplete", r);
    }
}

// Entering a step clears its choice, in either direction: going back from step 3 to step 2 makes
// the player choose the level again.
void ResearchInstitutePage::Refresh(int step)
{
    m_nStep = step;
    if (step < 1 || step > STEPS)
        return;
    for (int i = 0; i < STEPS; ++i)
        SetShown(m_pSteps[i], i == step - 1);
    switch (step) {
    case 1:
        m_nWork = 0;
        for (CCheckBox* box : m_pWorks) {
            if (box) {
                box->SetSelected(false);
                box->SetEnabled(true);
            }
        }
        break;
    case 2: {
        // From level 50 on the second button, which picks the next band up, takes no taps.
        const CPlayer* player = CPlayer::GetMainPlayer();
        if (player && player->GetLevel() >= HIGHEST_BAND_LEVEL && m_pLevelButtons[1])
            m_pLevelButtons[1]->SetEnabled(false);
        m_nResearchLevel = 0;
        for (CWidget* highlight : m_pLevelHighlights)
            SetShown(highlight, false);
        break;
    }
    case 3:
        // Only the type is cleared, not the template. Next refuses a type of 0, so OnSelectType
        // has to set both again before step 4.
        m_nEquipType = 0;
        for (CWidget* highlight : m_pTypeHighlights)
            SetShown(highlight, false);
        if (m_pDescription)
            m_pDescription->SetString("");
        break;
    default:
        // Also undoes the reordering of the ids that OnNextStep does before sending.
        for (int r = 0; r < GEMS; ++r) {
            m_nGemID[r] = 0;
            m_nGemLevel[r] = 1;
            if (m_pGemBoxes[r])
                m_pGemBoxes[r]->SetSelected(false);
            ShowGemLevel(r);
        }
        // Greyed and closed to taps until OnSelectGem counts four chosen gems.
        if (CCheckBox* fifth = m_pGemBoxes[FIFTH_GEM]) {
            fifth->SetBright(false);
            fifth->SetEnabled(false);
        }
        break;
    }
}

// Each of the first three steps needs a choice before the next one opens. Gems are optional: step
// 4 can be sent with every id 0.
void ResearchInstitutePage::OnNextStep(CWidget*)
{
    if (m_nStep == 1 && m_nWork == 0) {
        WriteNotice("Please_select_work");
        return;
    }
    if (m_nStep == 2 && m_nResearchLevel == 0) {
        WriteNotice("Please_select_Level");
        return;
    }
    if (m_nStep == 3 && m_nEquipType == 0) {
        WriteNotice("Please_select_Type");
        return;
    }
    if (m_nStep >= 1 && m_nStep <= 3) {
        Refresh(m_nStep + 1);
        return;
    }
    if (m_nStep != STEPS)
        return;
    if (!m_pEquipTemplate) {
        WriteNotice("Requset_failure");
        return;
    }
    // The chosen gems first and the empty rows last, unless all five are chosen; the
    // levels keep their rows.
    if (m_nGemID[FIFTH_GEM] == 0) {
        // Sorts by falling id with swaps of neighbours, and 0, the mark of an empty row, sinks to
        // the end: 0, 12, 0, 30, 0 becomes 30, 12, 0, 0, 0. As many passes as entries are enough
        // for any starting order.
        for (int pass = 0; pass < GEMS; ++pass)
            for (int j = 0; j + 1 < GEMS; ++j)
                if (m_nGemID[j] < m_nGemID[j + 1])
                    std::swap(m_nGemID[j], m_nGemID[j + 1]);
    }
    CC2S_NewResearch request;
    request.m_nTemplateID = m_pEquipTemplate->GetID();
    for (int r = 0; r < GEMS; ++r) {
        request.m_nGemID[r] = m_nGemID[r];
        request.m_nGemLevel[r] = m_nGemLevel[r];
    }
    request.m_nLevelOption = m_nLevelOption;
    // Sending neither hides the page nor changes the step.
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->Send(request);
}

void ResearchInstitutePage::OnPreviousStep(CWidget*)
{
    if (m_nStep > 1)
        Refresh(m_nStep - 1);
    else
        WriteNotice("Step1_Only");
}

void ResearchInstitutePage::OnSelectWork(CWidget* sender)
{
    const int index = TagIndex(sender, 1, WORKS);
    if (index < 0)
        return;
    m_nWork = static_cast<uint16_t>(index + 1);
    // The tapped box ticks itself after this and, disabled, stays ticked.
    for (int p = 0; p < WORKS; ++p) {
        CCheckBox* box = m_pWorks[p];
        if (!box)
            continue;
        // Makes the check boxes act as one choice: the chosen box cannot be tapped off again,
        // while the others are cleared and stay open to taps.
        box->SetEnabled(p != index);
        if (p != index)
            box->SetSelected(false);
    }
}

void ResearchInstitutePage::OnSelectLevel(CWidget* sender)
{
    const int option = TagIndex(sender, 0, LEVEL_BUTTONS);
    const CPlayer* player = CPlayer::GetMainPlayer();
    if (option < 0 || !player)
        return;
    const uint16_t level = player->GetLevel();
    m_nLevelOption = static_cast<uint8_t>(option);
    // Option 0 is the player's own band: level 23 gives 20, and both 54 and 57 give 50. Below 5
    // the rounding would give 0, which OnNextStep takes for no choice, so 1 is used instead.
    if (option == 0) {
        if (level < BAND)
            m_nResearchLevel = 1;
        else if (level > HIGHEST_BAND_LEVEL + BAND - 1)
            m_nResearchLevel = HIGHEST_BAND_LEVEL;
        else
            m_nResearchLevel = static_cast<uint16_t>(level - level % BAND);
    } else {
        // The next band up: level 3 gives 5, 23 gives 25 and 49 gives 50.
        m_nResearchLevel = static_cast<uint16_t>(level - level % BAND + BAND);
    }
    for (int i = 0; i < LEVEL_BUTTONS; ++i)
        SetShown(m_pLevelHighlights[i], i == option);
}

void ResearchInstitutePage::OnSelectType(CWidget* sender)
{
    const int index = TagIndex(sender, FIRST_TYPE, LAST_TYPE - FIRST_TYPE + 1);
    if (index < 0)
        return;
    const uint16_t type = static_cast<uint16_t>(index + FIRST_TYPE);
    // Only weapons and subweapons are made for one profession.
    const bool forWork = type == PROP_TYPE_WEAPON || type == PROP_TYPE_SUBWEAPON;
    CPropTemplateEquipment* equipment = CPropTemplateEquipment::GetTemplateByCondition(
        m_nResearchLevel, RESEARCH_QUALITY, type, static_cast<unsigned char>(forWork ? m_nWork : 0));
    m_pEquipTemplate = equipment;
    // No piece to describe or commission: the type stays unchosen, so Next refuses.
    m_nEquipType = equipment ? type : 0;
    // Without a template every highlight goes out, in keeping with the type left at 0.
    for (int k = 0; k <= LAST_TYPE - FIRST_TYPE; ++k)
        SetShown(m_pTypeHighlights[k], equipment && k == index);
    if (!equipment) {
        if (m_pDescription)
            m_pDescription->SetString("");
        WriteNotice("Requset_failure");
        return;
    }
    // A piece made from the template only to have its description written; it is not given to the
    // player. If it is no equipment, the text stays empty.
    CReference<CProp> piece(equipment->CreateProp());
    std::ostringstream desc;
    if (auto* made = dynamic_cast<CPropEquipment*>(piece.GetPtr()))
        CPropInfo::FormatEquipmentTemplateDesc(made, desc);
    if (m_pDescription)
        m_pDescription->SetString(desc.str().c_str());
}

void ResearchInstitutePage::OnSelectGem(CWidget* sender)
{
    const int r = TagIndex(sender, 0, GEMS);
    if (r < 0 || !m_pGemBoxes[r])
        return;
    // The box flips after this: selected now means the tap clears it.
    m_nGemID[r] = m_pGemBoxes[r]->IsSelected() ? 0 : GemID(r, m_nGemLevel[r]);
    // Counts the first four rows only, so a tap on the fifth box leaves the count at four and
    // keeps its own id.
    int chosen = 0;
    for (int i = 0; i < FIFTH_GEM; ++i)
        if (m_nGemID[i] != 0)
            ++chosen;
    CCheckBox* fifth = m_pGemBoxes[FIFTH_GEM];
    if (chosen == FIFTH_GEM) {
        if (fifth) {
            fifth->SetBright(true);
            fifth->SetEnabled(true);
        }
        return;
    }
    // Clearing any of the first four drops the fifth gem too: with all five chosen, a tap on row 2
    // leaves rows 0, 1 and 3.
    m_nGemID[FIFTH_GEM] = 0;
    if (fifth) {
        fifth->SetSelected(false);
        fifth->SetBright(false);
        fifth->SetEnabled(false);
    }
}

// Text and bar are both drawn from m_nGemLevel, so this must follow each change of a level.
void ResearchInstitutePage::ShowGemLevel(int row)
{
    SetLabelNumber(m_pGemTexts[row], m_nGemLevel[row]);
    if (m_pGemBars[row])
        m_pGemBars[row]->SetPercent(GemBarPercent(m_nGemLevel[row]));
}

void ResearchInstitutePage::OnGemLevelAdd(CWidget* sender)
{
    const int r = TagIndex(sender, 0, GEMS);
    if (r < 0)
        return;
    // Stops at MAX_GEM_LEVEL, where another tap changes nothing.
    m_nGemLevel[r] = m_nGemLevel[r] >= MAX_GEM_LEVEL ? MAX_GEM_LEVEL : static_cast<uint16_t>(m_nGemLevel[r] + 1);
    ShowGemLevel(r);
    // The id depends on the level, so a chosen gem needs a new one. An unchosen row must keep 0,
    // or OnSelectGem would count it as chosen.
    if (m_pGemBoxes[r] && m_pGemBoxes[r]->IsSelected())
        m_nGemID[r] = GemID(r, m_nGemLevel[r]);
}

void ResearchInstitutePage::OnGemLevelReduce(CWidget* sender)
{
    const int r = TagIndex(sender, 0, GEMS);
    if (r < 0)
        return;
    // Stops at 1: level 2 becomes 1 and 1 stays 1, so the unsigned value cannot wrap below zero.
    m_nGemLevel[r] = m_nGemLevel[r] < 2 ? 1 : static_cast<uint16_t>(m_nGemLevel[r] - 1);
    ShowGemLevel(r);
    // Renews the id of a chosen gem only, as OnGemLevelAdd does.
    if (m_pGemBoxes[r] && m_pGemBoxes[r]->IsSelected())
        m_nGemID[r] = GemID(r, m_nGemLevel[r]);
}
