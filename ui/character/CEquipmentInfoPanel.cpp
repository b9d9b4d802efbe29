/*
 * Switches one detail view between two uses. ShowPropEquipment stores the piece and its owner,
 * shows the operation buttons and hides the research widgets; the two-argument Refresh does the
 * opposite and starts the countdown. That countdown runs on m_trgResearch, which RefreshTime
 * registers again after each tick until the end time is reached. The operation buttons act on
 * m_pEquipment: some open another panel after checking the piece, while PutOn sends a request and
 * leaves the piece in m_pPutOn for OnPropChanged to match.
 */
#include "ui/character/CEquipmentInfoPanel.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/CRichTextFormatter.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "data/CDictionary.h"
#include "data/LocalTime.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/EPlayerEvent.h"
#include "model/EPropType.h"
#include "model/IGameHost.h"
#include "model/Notice.h"
#include "model/SPropChangeEvent.h"
#include "protocol/ItemMessages.h"
#include "protocol/ResearchMessages.h"
#include "ui/character/ArtifactDevourPanel.h"
#include "ui/character/ArtifactFusePanel.h"
#include "ui/character/AttributeChangePanel.h"
#include "ui/character/CEquipmentChangePanel.h"
#include "ui/character/EquipmentContrastPanel.h"
#include "ui/character/InlayPanel.h"
#include "ui/character/ResearchCancelPage.h"
#include "ui/home/CHomePage.h"

#include <sstream>
#include <string>

namespace {

const char* const LAYOUT = "zhujuezhuangbei/zhuangbeishuxing.csb";
const char* const PANEL = "Image_1:Image_36:Image_31:heidi";
// Hours, minutes, seconds: the order in which RefreshTime fills the labels.
const char* const TIME_LABELS[3] = { "Text_2", "Text_2_0", "Text_2_0_0" };

constexpr unsigned char RESEARCH_FINISH = 1;
constexpr unsigned char RESEARCH_ACCELERATE = 3;
// Artifact levels above this are told to be at their highest.
constexpr unsigned char ARTIFACT_MAX_LEVEL = 14;
// Re-rolling needs a level above this and a quality above the other.
constexpr unsigned short REROLL_MIN_LEVEL = 9;
constexpr unsigned char REROLL_MIN_QUALITY = 2;
constexpr int TICK_MS = 1000;

// The name of equipment type t: the ten names follow "prop_type_weapon" in id order.
// "" when the entry is missing or t is not an equipment type.
std::string TypeName(unsigned short type)
{
    // Looked up once, at the first call. A missing entry is remembered as -1, so the dictionary
    // has to be loaded before a type name is first asked for.
    static const long long s_nFirst = [] {
        const SDictionaryItem* first = CDictionary::Inst().GetItemByKey("prop_type_weapon");
        return first ? static_cast<long long>(first->ID) : -1LL;
    }();
    if (s_nFirst < 0 || !IsEquipType(type))
        return std::string();
    // If the first name has ID 500, type PROP_TYPE_WEAPON + 3 reads entry 503.
    return CDictionary::Inst().GetValueByID(static_cast<unsigned int>(s_nFirst) + type - PROP_TYPE_WEAPON);
}

} // namespace

CEquipmentInfoPanel::CEquipmentInfoPanel(ILoadContext* ctx, CSceneNode* parent)
    : m_trgResearch(this, &CEquipmentInfoPanel::RefreshTime)
    , m_trgPutOn(this, &CEquipmentInfoPanel::OnPropChanged)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}

CEquipmentInfoPanel::~CEquipmentInfoPanel()
{
    // Both triggers call back into this object, so neither may stay registered once it is gone.
    m_trgResearch.Unregister();
    m_trgPutOn.Unregister();
}

void CEquipmentInfoPanel::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* panel = FindChild<CWidget>(root, PANEL);
    m_pOperations = FindChild<CWidget>(panel, "Image_37");
    if (CWidget* host = FindChild<CWidget>(m_pOperations, "Image_38:di"))
        m_pIcon = new CPropIcon(host, CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL);
    if (auto* scroll = FindChild<CScrollView>(m_pOperations, "Image_8:ScrollView_1")) {
        scroll->SetLayoutType(ELayoutType::Vertical);
        if (CTextLabel* text = FindChild<CTextLabel>(scroll, "Text_1"))
            m_pDescription = new CRichTextFormatter(text);
    }
    m_pTypeLabel = FindChild<CTextLabel>(m_pOperations, "Text_116");

    using Handler = void (CEquipmentInfoPanel::*)(CWidget*);
    // The callback holds this as a plain pointer, so a bound button must not be pressed after the
    // panel is destroyed.
    const auto bind = [this](CSceneNode* parent, const char* path, Handler handler) {
        return BindButton(
            parent, path, [this, handler](CWidget* w) { (this->*handler)(w); }, EClickSound::Play);
    };
    bind(root, "Image_1:Image_36:Button_26", &CEquipmentInfoPanel::OnHide);
    bind(m_pOperations, "Button_27", &CEquipmentInfoPanel::ShowInlayPanel);
    bind(m_pOperations, "Button_27_0", &CEquipmentInfoPanel::ShowArtifactDevourPanel);
    bind(m_pOperations, "Button_27_4", &CEquipmentInfoPanel::ShowAttributeChangePanel);
    bind(m_pOperations, "Button_27_1", &CEquipmentInfoPanel::ShowArtifactFusePanel);
    bind(m_pOperations, "Button_27_3", &CEquipmentInfoPanel::PutOn);
    bind(m_pOperations, "Button_27_2", &CEquipmentInfoPanel::ShowEquipmentContrastPanel);
    m_pAccelerate = bind(m_pOperations, "Button_27_3_0", &CEquipmentInfoPanel::OnAccelerateResearch);
    m_pFinish = bind(panel, "Button_5_0", &CEquipmentInfoPanel::OnFinishResearch);
    m_pCancel = bind(panel, "Button_5", &CEquipmentInfoPanel::OnCancelResearch);
    m_pCountdown = FindChild<CWidget>(panel, "Image_3");
    for (int i = 0; i < 3; ++i)
        m_pTime[i] = FindChild<CTextLabel>(panel, TIME_LABELS[i]);
}

void CEquipmentInfoPanel::ShowPropEquipment(CPropEquipment* equipment, uint16_t owner)
{
    m_nOwner = owner;
    m_pEquipment = equipment;
    ShowProp(equipment);
    GetNode()->SetVisible(true);
    // Undoes DisableButton, which an earlier research or read-only view may have called on the
    // same widgets.
    for (int tag = 0; tag < OPERATION_BUTTONS; ++tag)
        SetShown(m_pOperations ? m_pOperations->GetChildByTag(tag) : nullptr, true);
    SetShown(m_pCountdown, false);
    for (CTextLabel* label : m_pTime)
        SetShown(label, false);
    SetShown(m_pFinish, false);
    SetShown(m_pCancel, false);
    SetShown(m_pAccelerate, false);
}

void CEquipmentInfoPanel::DisableButton()
{
    // The buttons are found by the tags 0 to 5, so the layout has to keep those tags on them.
    for (int tag = 0; tag < OPERATION_BUTTONS; ++tag)
        SetShown(m_pOperations ? m_pOperations->GetChildByTag(tag) : nullptr, false);
}

void CEquipmentInfoPanel::Refresh()
{
    CPropInfo::Refresh();
    SetLabelText(m_pTypeLabel, GetProp() ? TypeName(GetProp()->GetType()) : std::string());
}

void CEquipmentInfoPanel::Refresh(uint64_t endTime, CProp* item)
{
    m_nEndTime = endTime;
    DisableButton();
    // An end time equal to now counts as finished, which agrees with the test in RefreshTime.
    const bool running = GetLocalTime() < endTime;
    ShowResearchRunning(running);
    // A delay of 1 fills the labels almost at once instead of a full TICK_MS later. If a tick is
    // already pending, it is left alone and picks up the new end time when it comes.
    if (running && !m_trgResearch.IsRegistered())
        IGameHost::Get().Register(1, &m_trgResearch);
    else if (!running)
        m_trgResearch.Unregister();
    if (!item)
        return;
    // The item is only drawn: m_pEquipment still holds the last piece given to ShowPropEquipment.
    if (m_pIcon)
        m_pIcon->InitByProp(item);
    if (m_pDescription) {
        std::ostringstream text;
        // An item that is not equipment leaves the stream empty, which clears the old description.
        if (auto* equipment = dynamic_cast<CPropEquipment*>(item))
            FormatEquipmentTemplateDesc(equipment, text);
        m_pDescription->SetString(text.str().c_str());
    }
}

void CEquipmentInfoPanel::ShowResearchRunning(bool running)
{
    SetShown(m_pCountdown, running);
    for (CTextLabel* label : m_pTime)
        SetShown(label, running);
    SetShown(m_pCancel, running);
    SetShown(m_pAccelerate, running);
    SetShown(m_pFinish, !running);
}

void CEquipmentInfoPanel::RefreshTime()
{
    // Low words only: the true difference for anything under 2^31 ms.
    const auto remaining
        = static_cast<int32_t>(static_cast<uint32_t>(m_nEndTime) - static_cast<uint32_t>(GetLocalTime()));
    // The subtraction also holds when the low word wraps: an end of 100 and a present of
    // 4294967196 give 200 ms left.
    if (remaining <= 0) {
        ShowResearchRunning(false);
        if (CHomePage* home = CHomePage::Inst())
            home->RefreshInstitutePrompt(true);
        m_trgResearch.Unregister();
        return;
    }
    // 3725000 ms gives 1, 2 and 5. Hours are not split into days, so 30 hours show as 30, and an
    // incomplete second is dropped.
    const int32_t parts[3]
        = { remaining / 3600000, remaining % 3600000 / 60000, remaining % 3600000 % 60000 / 1000 };
    for (int i = 0; i < 3; ++i)
        SetLabelText(m_pTime[i], std::to_string(parts[i]));
    // Asks for the next tick. The branch above returns without this call, which ends the chain.
    IGameHost::Get().Register(TICK_MS, &m_trgResearch);
}

void CEquipmentInfoPanel::HideRoot()
{
    GetNode()->SetVisible(false);
}

void CEquipmentInfoPanel::OnHide(CWidget*)
{
    HideRoot();
}

void CEquipmentInfoPanel::ShowInlayPanel(CWidget*)
{
    if (InlayPanel* inlay = InlayPanel::Inst()) {
        inlay->ShowPropEquipment(m_pEquipment);
        inlay->SetVisible(true);
    }
}

void CEquipmentInfoPanel::ShowArtifactDevourPanel(CWidget*)
{
    CPropEquipment* e = m_pEquipment;
    if (!e)
        return;
    if (e->GetArtifactLV1() != 0 || e->GetArtifactLV2() != 0) {
        if (ArtifactDevourPanel* devour = ArtifactDevourPanel::Inst())
            devour->ShowPropEquipment(e);
    } else {
        WriteNotice("This_is_not_Artifact");
    }
    // Tested apart from the branch above, so a level of 15 asks the devour panel to open and
    // writes this notice too; a level of 14 does not draw it.
    if (e->GetArtifactLV1() > ARTIFACT_MAX_LEVEL || e->GetArtifactLV2() > ARTIFACT_MAX_LEVEL)
        WriteNotice("Artifact_is_max_level");
}

void CEquipmentInfoPanel::ShowAttributeChangePanel(CWidget*)
{
    CPropEquipment* e = m_pEquipment;
    if (!e)
        return;
    // The level is tested first: level 9 draws this notice whatever the quality. Level 10 goes on
    // to the quality test, where 3 passes and 2 does not.
    if (e->GetLevel() <= REROLL_MIN_LEVEL) {
        WriteNotice("AttributeChangeLevel");
    } else if (e->GetQuality() > REROLL_MIN_QUALITY) {
        if (AttributeChangePanel* reroll = AttributeChangePanel::Inst())
            reroll->ShowPropEquipment(e);
    } else {
        WriteNotice("Only_purple_quality_or");
    }
}

void CEquipmentInfoPanel::ShowArtifactFusePanel(CWidget*)
{
    CPropEquipment* e = m_pEquipment;
    if (!e)
        return;
    // Fusing takes a piece with exactly one artifact level set: 5 and 0 open the panel, while 5
    // and 3, or 0 and 0, draw a notice.
    const bool first = e->GetArtifactLV1() != 0;
    const bool second = e->GetArtifactLV2() != 0;
    if (first && second) {
        WriteNotice("Artifact_has_been_double_attribute");
    } else if (first || second) {
        if (ArtifactFusePanel* fuse = ArtifactFusePanel::Inst())
            fuse->ShowPropEquipment(e);
    } else {
        WriteNotice("This_is_not_Artifact");
    }
}

void CEquipmentInfoPanel::ShowEquipmentContrastPanel(CWidget*)
{
    if (EquipmentContrastPanel* contrast = EquipmentContrastPanel::Inst())
        contrast->ShowPropEquipment(m_pEquipment);
}

void CEquipmentInfoPanel::PutOn(CWidget*)
{
    CPropEquipment* e = m_pEquipment;
    CPlayer* player = CPlayer::GetMainPlayer();
    if (e && !e->IsEquipped() && player) {
        // The piece is stored and the trigger registered before the request goes out, so an answer
        // finds both in place. Being a separate reference, m_pPutOn survives the panel being
        // switched to another piece.
        m_pPutOn = e;
        player->Register(PLAYER_EVENT_PROP_CHANGED, &m_trgPutOn);
        CC2S_Equip request;
        request.m_nPos = static_cast<unsigned short>(e->GetPosIndex());
        request.m_nOwner = m_nOwner;
        player->Send(request);
    } else if (e && e->IsEquipped()) {
        // A worn piece leads to the picker instead, for its own slot (type minus PROP_TYPE_WEAPON,
        // so a weapon is 0) and for the wearer the piece itself names rather than m_nOwner.
        if (CEquipmentChangePanel* picker = CEquipmentChangePanel::Inst())
            picker->ShowEquipIndex(
                static_cast<uint8_t>(e->GetType() - PROP_TYPE_WEAPON), e->GetEquipPetIndex());
    }
    // Reached in all cases, so the panel closes without waiting for the answer.
    HideRoot();
}

void CEquipmentInfoPanel::OnPropChanged(SPropChangeEvent* event)
{
    // Only the requested piece put on answers the request: the idle battle keeps
    // changing other items meanwhile, and a refusal changes none.
    if (!event || !m_pPutOn || event->m_pProp != m_pPutOn.GetPtr() || event->m_nKind != PROP_CHANGE_PUT_ON)
        return;
    WriteNotice("Success_zhuangbei");
    HideRoot();
    m_trgPutOn.Unregister();
    m_pPutOn = nullptr;
}

void CEquipmentInfoPanel::SendResearchOperation(unsigned char operation)
{
    if (CPlayer* player = CPlayer::GetMainPlayer()) {
        CC2S_ResearchOperation request;
        request.m_nOperation = operation;
        player->Send(request);
    }
}

void CEquipmentInfoPanel::OnFinishResearch(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    CInventory* bag = player->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    // With 99 of 100 places used the request is sent; with 100 of 100 it is not. A missing bag is
    // reported as a full one.
    if (bag && bag->GetUseSize() < bag->GetSize())
        SendResearchOperation(RESEARCH_FINISH);
    else
        WriteNotice("The_package_is_full");
}

void CEquipmentInfoPanel::OnCancelResearch(CWidget*)
{
    if (ResearchCancelPage* cancel = ResearchCancelPage::Inst())
        cancel->SetVisible(true);
}

void CEquipmentInfoPanel::OnAccelerateResearch(CWidget*)
{
    // m_nEndTime is not touched here, so the countdown keeps its old target until Refresh brings a
    // new one.
    SendResearchOperation(RESEARCH_ACCELERATE);
}
