/*
 * Runs one pet's training as a small cycle between two button groups: the four kinds, and confirm
 * or cancel. ShowPet puts the pet into the icon, and every later step reads it back from there
 * through GetPet. OnFoster sends the request and starts listening; OnResult either records a
 * refusal or shows the proposal and swaps the groups. OnOk and OnCancel swap them back. Proposals,
 * refusals and confirmations also go through SetOutcome, whose static counter and panel pointer
 * are shared by all instances.
 */
#include "ui/pets/CPetFoster.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "data/CDictionary.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"
#include "model/IGameHost.h"
#include "protocol/PetMessages.h"

#include <string>

namespace {

const char* const BASE = "Image_1:Image_24:Image_19";
const SColor WHITE { 255, 255, 255 };
const SColor GREEN { 0, 255, 0 };
const SColor RED { 255, 0, 0 };

} // namespace

CPetFoster::CPetFoster(ILoadContext* ctx, CSceneNode* parent)
    : m_trgResult(this, &CPetFoster::OnResult)
{
    CreateFromRes(ctx, "chongwuxitong/chongwuxunlian.csb", parent, false);
}

CPetFoster::~CPetFoster()
{
    // Another panel may have shown the latest outcome since, and its pointer must stay. Only a
    // pointer to this panel would dangle.
    if (s_pLatestOutcome == this)
        s_pLatestOutcome = nullptr;
}

void CPetFoster::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* base = FindChild<CWidget>(root, BASE);
    CWidget* card = FindChild<CWidget>(base, "toumingkuang:heidi");
    CWidget* holder = FindChild<CWidget>(card, "heidi");
    // Without this host there is no icon, so GetPet returns null and neither training nor
    // confirming sends anything.
    if (auto* host = holder ? dynamic_cast<CWidget*>(holder->GetFirstChild()) : nullptr)
        m_pIcon = new CPropIcon(host, CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL);
    m_pLevel = FindChild<CTextLabel>(card, "Text_2_0");
    m_pName = FindChild<CTextLabel>(card, "Text_2_0_0_0");
    m_pZhanli = FindChild<CTextLabel>(card, "Text_2_0_0_0_0");
    CWidget* columns = FindChild<CWidget>(base, "jinhuaheidi");
    CWidget* current = columns ? FindChildByTag<CWidget>(columns, 0) : nullptr;
    CWidget* proposed = columns ? FindChildByTag<CWidget>(columns, 1) : nullptr;
    for (int i = 0; i < CPropPet::FOSTER_ATTR_COUNT; ++i) {
        // Tags give the attribute index within a column. The proposed column also holds the marks,
        // four tags higher: attribute 2 has its label at tag 2 and its mark at tag 6.
        m_pCurrent[i] = current ? FindChildByTag<CTextLabel>(current, i) : nullptr;
        m_pNew[i] = proposed ? FindChildByTag<CTextLabel>(proposed, i) : nullptr;
        m_pMarks[i] = proposed ? FindChildByTag<CWidget>(proposed, 4 + i) : nullptr;
    }
    m_pConfirm = FindChild<CWidget>(base, "Panel_1");
    BindButton(
        m_pConfirm, "queding", [this](CWidget*) { OnOk(); }, EClickSound::Play);
    BindButton(
        m_pConfirm, "quxiao", [this](CWidget*) { OnCancel(); }, EClickSound::Play);
    m_pKinds = FindChild<CWidget>(base, "Panel_2");
    // A button's tag is also the kind number that OnFoster sends, so the tags in the layout must
    // match the server's kinds.
    for (int kind = 0; kind < 4 && m_pKinds; ++kind)
        BindButton(
            FindChildByTag<CWidget>(m_pKinds, kind), [this](CWidget* w) { OnFoster(w); }, EClickSound::Play);
    BindButton(
        root, "Image_1:Image_24:Button_10", [this](CWidget*) { OnHide(); }, EClickSound::Play);
    root->SetVisible(false);
}

CPropPet* CPetFoster::GetPet() const
{
    return m_pIcon ? dynamic_cast<CPropPet*>(m_pIcon->GetProp()) : nullptr;
}

void CPetFoster::ShowPet(CPropPet* pet)
{
    GetNode()->SetVisible(true);
    // The icon must take the pet before ShowCurrentValues runs, because that reads the pet back
    // through GetPet.
    if (m_pIcon)
        m_pIcon->InitByProp(pet);
    if (!pet)
        return;
    SetLabelText(m_pLevel, std::to_string(pet->GetLevel()));
    SetLabelText(m_pZhanli, std::to_string(pet->GetZhanli()));
    SetLabelText(m_pName, pet->GetPropName());
    // A proposal still pending in the pet is left out here, and the panel opens on the choice of
    // kinds.
    ShowCurrentValues(false);
    SetShown(m_pKinds, true);
    SetShown(m_pConfirm, false);
}

void CPetFoster::ShowCurrentValues(bool withProposal)
{
    CPropPet* pet = GetPet();
    for (int i = 0; i < CPropPet::FOSTER_ATTR_COUNT; ++i) {
        const std::string value = pet
            ? std::to_string(pet->GetAttrBase(i) + (withProposal ? pet->GetPendingFoster(i) : 0))
            : std::string();
        SetLabelText(m_pCurrent[i], value);
        if (m_pNew[i]) {
            m_pNew[i]->SetString(value);
            m_pNew[i]->SetTextColor(WHITE);
        }
        SetShown(m_pMarks[i], false);
    }
}

void CPetFoster::OnFoster(CWidget* kind)
{
    CPropPet* pet = GetPet();
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!pet || !player || !kind)
        return;
    CC2S_FosterPet request;
    request.m_nPetPos = static_cast<unsigned short>(pet->GetPosIndex());
    request.m_nKind = static_cast<unsigned char>(kind->GetTag());
    // Listening starts before the request goes out, so the answer cannot arrive unheard.
    player->Register(PLAYER_EVENT_RESULT, &m_trgResult);
    player->Send(request);
}

void CPetFoster::OnResult(unsigned int code)
{
    // Dropped first, on success and refusal alike, so a later result event is not taken for this
    // training's answer.
    m_trgResult.Unregister();
    static const char* const REFUSALS[]
        = { "general_info_lack_coin", "general_info_lack_dimond", "general_info_lack_VIP" };
    if (code != CPropPet::FOSTER_DONE) {
        SetOutcome(OUTCOME_REFUSED, code);
        // Codes 1 to 3 pick a text by code - 1, so code 2 logs the second key. Other refusal codes
        // are recorded without a notice, and the check keeps them from indexing past the array.
        if (code >= 1 && code <= 3)
            IGameHost::Get().Log(CHANNEL_NOTICE)
                << CDictionary::Inst().GetValueByKey(REFUSALS[code - 1]) << '\n';
        return;
    }
    CPropPet* pet = GetPet();
    if (!pet)
        return;
    for (int i = 0; i < CPropPet::FOSTER_ATTR_COUNT; ++i) {
        const int b = pet->GetAttrBase(i);
        const int d = pet->GetPendingFoster(i);
        if (m_pNew[i]) {
            // With a base of 50, a change of 5 reads "55(+5)", a change of -3 reads "47(-3)" and
            // no change reads "50". Widening to long long before negating keeps the lowest int
            // from overflowing.
            if (d >= 1)
                m_pNew[i]->SetString(std::to_string(b + d) + "(+" + std::to_string(d) + ")");
            else if (d < 0)
                m_pNew[i]->SetString(
                    std::to_string(b + d) + "(-" + std::to_string(-static_cast<long long>(d)) + ")");
            else
                m_pNew[i]->SetString(std::to_string(b));
            m_pNew[i]->SetTextColor(d > 0 ? GREEN : d < 0 ? RED : WHITE);
        }
        if (m_pMarks[i]) {
            // A mark shows only for a changed attribute: bright for a rise, dimmed for a drop.
            m_pMarks[i]->SetVisible(d != 0);
            m_pMarks[i]->SetBright(d > 0);
        }
    }
    SetShown(m_pConfirm, true);
    SetShown(m_pKinds, false);
    SetOutcome(OUTCOME_PROPOSED, code);
}

void CPetFoster::SetOutcome(EOutcome outcome, unsigned int code)
{
    m_eOutcome = outcome;
    m_nOutcomeCode = code;
    // Counted even when the outcome equals the last one, so two refusals with the same code can
    // still be told apart.
    ++s_nOutcomeChanges;
    s_pLatestOutcome = this;
}

void CPetFoster::OnOk()
{
    CPropPet* pet = GetPet();
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!pet || !player)
        return;
    CC2S_FosterPetConfirm request;
    request.m_nPetPos = static_cast<unsigned short>(pet->GetPosIndex());
    player->Send(request);
    // Shown as kept at once; the pet takes the values when the server's answer comes.
    SetShown(m_pConfirm, false);
    SetShown(m_pKinds, true);
    // The pet still holds its old base, so the proposal is added on top: base 50 with 5 pending
    // shows 55 in both columns.
    ShowCurrentValues(true);
    SetOutcome(OUTCOME_KEPT, 0);
}

void CPetFoster::OnCancel()
{
    SetShown(m_pConfirm, false);
    SetShown(m_pKinds, true);
    // The new column is reset from the text of the current labels. The pet is not read and nothing
    // is sent, so its pending proposal is not touched here.
    for (int i = 0; i < CPropPet::FOSTER_ATTR_COUNT; ++i) {
        if (m_pNew[i] && m_pCurrent[i]) {
            m_pNew[i]->SetString(m_pCurrent[i]->GetString());
            m_pNew[i]->SetTextColor(WHITE);
        }
        SetShown(m_pMarks[i], false);
    }
}

void CPetFoster::OnHide()
{
    GetNode()->SetVisible(false);
}
