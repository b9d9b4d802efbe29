/*
 * Lets the player choose advance books for one pet and sends them to the server, then redraws from
 * the model. The choice lives only in the slot icons: clicking a kind or the automatic fill writes
 * template ids into them, and OnAdvance reads the ids back into the request. No stock, star or
 * experience is changed here. Refresh is the common end of opening the panel and of receiving a
 * result, and it empties the slots, so a choice never outlives either.
 */
#include "ui/pets/CPetAdvance.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/CRichTextFormatter.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "data/CFormula.h"
#include "data/SPetStarData.h"
#include "engine/CLoadingBar.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CPropTemplatePetAdvanceBook.h"
#include "model/EPlayerEvent.h"
#include "protocol/PetMessages.h"
#include "ui/pets/CPetAdvanceBookPanel.h"

#include <string>
#include <vector>

namespace {

const char* const BASE = "Image_1:Image_23:beijingtu";
constexpr uint32_t ICON_OPTIONS = CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL2;

// The markup of one attribute line: the bonus at this star and, in green, at the next.
std::string BonusLine(const SPetStarData* current, const SPetStarData* next, int n)
{
    // Star rows carry bonuses of the first sixteen attributes only.
    if (n >= SPetStarData::BONUS_COUNT || (!current && !next))
        return std::string();
    // Bonuses are stored at a hundred times the percentage shown: 1200 reads as +12%. A missing
    // current row counts as zero, so a pet without one still sees what the next star brings.
    const std::string now = "+" + std::to_string(current ? current->AttrBonus[n] / 100 : 0u) + "%";
    if (!next)
        return now;
    // With 1200 now and 1500 at the next star, the line shows +12% followed by (+15%) in green.
    // The second figure is the whole bonus at that star, not the gain.
    return now + "#[#cff00ff00(+" + std::to_string(next->AttrBonus[n] / 100) + "%)#]";
}

} // namespace

CPetAdvance::CPetAdvance(ILoadContext* ctx, CSceneNode* parent)
    : m_trgResult(this, &CPetAdvance::OnResult)
{
    CreateFromRes(ctx, "chongwuxitong/chongwujinhua.csb", parent, false);
}

void CPetAdvance::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* base = FindChild<CWidget>(root, BASE);
    // A label's tag is the number of the attribute it shows. A tag with no label leaves a null
    // entry, which Refresh skips.
    if (CWidget* lines = FindChild<CWidget>(base, "Image_3"))
        for (int n = 0; n < CHAR_ATTR_COUNT; ++n)
            if (auto* label = dynamic_cast<CTextLabel*>(lines->FindChildByTag(n)))
                m_pLines[n] = new CRichTextFormatter(label);
    CWidget* books = FindChild<CWidget>(base, "heidi");
    for (int j = 0; j < BOOK_KINDS && books; ++j)
        if (CWidget* host = FindChildByTag<CWidget>(books, j))
            m_pKinds[j] = new CPropIcon(
                host, [this](CPropIcon* icon) { OnClickMaterial(icon); }, ICON_OPTIONS);
    // The slots sit in their own container inside the books' panel, so their tags can start at 0
    // again without clashing with those of the kinds.
    CWidget* slots = FindChild<CWidget>(books, "toumingdiban");
    for (int k = 0; k < BOOK_SLOTS && slots; ++k)
        if (CWidget* host = FindChildByTag<CWidget>(slots, k))
            m_pSlots[k] = new CPropIcon(
                host, [this](CPropIcon* icon) { OnRemoveMaterial(icon); }, ICON_OPTIONS);
    CWidget* stars = FindChild<CWidget>(books, "Image_28");
    for (int l = 0; l < STARS && stars; ++l)
        m_pStars[l] = FindChildByTag<CWidget>(stars, l);
    m_pExpBar = FindChild<CLoadingBar>(books, "Image_28_0:LoadingBar_2");
    m_pExpText = FindChild<CTextLabel>(books, "Image_28_0:LoadingBar_2:Text_1");
    m_pCount = FindChild<CTextLabel>(base, "Text_58_0");
    BindButton(
        root, "Image_1:Image_23:Button_8", [this](CWidget*) { OnHide(); }, EClickSound::Play);
    BindButton(
        base, "Button_6", [this](CWidget*) { OnMakeMaterial(); }, EClickSound::Play);
    BindButton(
        base, "Button_6_0", [this](CWidget*) { OnAuto(); }, EClickSound::Play);
    // Its sound plays only once the daily limit lets the advance go on.
    BindButton(base, "Button_6_1", [this](CWidget*) { OnAdvance(); });
    root->SetVisible(false);
}

void CPetAdvance::ShowPet(CPropPet* pet)
{
    // Refresh reads the pet from this member, so it has to be set first.
    m_pPet = pet;
    GetNode()->SetVisible(true);
    Refresh();
}

void CPetAdvance::Refresh()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    const std::vector<CPropTemplatePetAdvanceBook*>& kinds = CPropTemplatePetAdvanceBook::GetAllTemplates();
    // The template list may be shorter or longer than the five icons; both bounds are checked, and
    // icon j stands for template j.
    for (size_t j = 0; j < BOOK_KINDS && j < kinds.size(); ++j) {
        const unsigned short id = kinds[j]->GetID();
        if (m_pKinds[j])
            m_pKinds[j]->InitTemplate(id, player ? player->GetPropCount(PLAYER_INVENTORY_GOODS, id) : 0, 0);
    }
    // The stock may have changed since the books were chosen, so the slots start empty again.
    for (CPropIcon* slot : m_pSlots)
        if (slot)
            slot->InitByProp(nullptr);

    CPropPet* pet = m_pPet;
    const CFormula& rules = CFormula::Inst();
    const SPetStarData* current = pet ? rules.GetPetStarData(pet->GetStar()) : nullptr;
    // For a pet at star 3 this is row 4. A null row means there is no further star, which also
    // decides the bonus lines and the experience bar below.
    const SPetStarData* next
        = pet ? rules.GetPetStarData(static_cast<unsigned char>(pet->GetStar() + 1)) : nullptr;
    for (int n = 0; n < CHAR_ATTR_COUNT; ++n)
        if (m_pLines[n])
            m_pLines[n]->SetString(pet ? BonusLine(current, next, n).c_str() : "");
    // A pet at star 3 lights the widgets tagged 0, 1 and 2; without a pet all go dark.
    for (int l = 0; l < STARS; ++l)
        if (m_pStars[l])
            m_pStars[l]->SetBright(pet && l < pet->GetStar());
    // With 50 points of 200 the text reads 50/200 and the bar stands at 25 percent. Multiplying by
    // 100.0 makes the division a floating-point one, so small progress is not rounded down to
    // zero.
    if (pet && next) {
        if (m_pExpText)
            m_pExpText->SetString(
                std::to_string(pet->GetAdvanceExp()) + "/" + std::to_string(next->AdvancePoints));
        // A row that asks for nothing shows a full bar rather than dividing by zero.
        if (m_pExpBar)
            m_pExpBar->SetPercent(next->AdvancePoints == 0
                    ? 100.0f
                    : static_cast<float>(pet->GetAdvanceExp() * 100.0 / next->AdvancePoints));
    } else {
        // Without a pet or a next star there is no goal to count toward: the text is blank and the
        // bar full.
        SetLabelText(m_pExpText, "");
        if (m_pExpBar)
            m_pExpBar->SetPercent(100.0f);
    }
    RefreshAdvanceCount();
}

void CPetAdvance::RefreshAdvanceCount()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    // Both sides become signed before subtracting, so a count above the limit would give a
    // negative number and not wrap to a huge one.
    if (m_pCount && player)
        m_pCount->SetString(std::to_string(
            static_cast<int>(CPropPet::MAX_DAILY_ADVANCES) - static_cast<int>(player->GetPetAdvanceCount())));
}

void CPetAdvance::OnClickMaterial(CPropIcon* kind)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    const unsigned short id = kind ? kind->GetID() : 0;
    if (id == 0 || !player)
        return;
    // Choosing a book does not take it from the stock, so books already in slots are counted
    // against it. With two held and two chosen, a third click does nothing.
    unsigned int chosen = 0;
    for (CPropIcon* slot : m_pSlots)
        if (slot && slot->GetID() == id)
            ++chosen;
    if (chosen >= player->GetPropCount(PLAYER_INVENTORY_GOODS, id))
        return;
    // An id of 0 marks a free slot. The first free one takes the book, and with all four taken the
    // click has no effect.
    for (CPropIcon* slot : m_pSlots) {
        if (slot && slot->GetID() == 0) {
            slot->InitTemplate(id, 1, 0);
            return;
        }
    }
}

void CPetAdvance::OnRemoveMaterial(CPropIcon* slot)
{
    // The other slots do not move up; the gap is filled by the next book clicked.
    if (slot)
        slot->InitByProp(nullptr);
}

void CPetAdvance::OnMakeMaterial()
{
    if (CPetAdvanceBookPanel* panel = CPetAdvanceBookPanel::Inst())
        panel->Show();
}

void CPetAdvance::OnAuto()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    int next = 0;
    // Kinds are taken from the last to the first, and the next slot index carries over between
    // them. With three books of kind 4 and two of kind 3, slots 0 to 2 get kind 4 and slot 3 gets
    // one of kind 3.
    for (int j = BOOK_KINDS - 1; j >= 0 && next < BOOK_SLOTS; --j) {
        const unsigned short id = m_pKinds[j] ? m_pKinds[j]->GetID() : 0;
        if (id == 0)
            continue;
        for (unsigned int held = player->GetPropCount(PLAYER_INVENTORY_GOODS, id);
             held > 0 && next < BOOK_SLOTS; --held, ++next)
            if (m_pSlots[next])
                m_pSlots[next]->InitTemplate(id, 1, 0);
    }
}

void CPetAdvance::OnAdvance()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player || player->GetPetAdvanceCount() >= CPropPet::MAX_DAILY_ADVANCES)
        return;
    PlayClickSound();
    CPropPet* pet = m_pPet;
    // A pet with no row for the next star cannot advance, so no request goes out.
    if (!pet || !CFormula::Inst().GetPetStarData(static_cast<unsigned char>(pet->GetStar() + 1)))
        return;
    CC2S_AdvancePet request;
    request.m_nPetPos = static_cast<unsigned short>(pet->GetPosIndex());
    bool any = false;
    for (int k = 0; k < BOOK_SLOTS; ++k) {
        // Books keep their slot position in the request, and an empty slot is sent as 0. At least
        // one id must be set for the request to be sent.
        request.m_nBookID[k] = m_pSlots[k] ? m_pSlots[k]->GetID() : 0;
        any = any || request.m_nBookID[k] != 0;
    }
    if (!any)
        return;
    // Registered before sending, so the trigger is already in place when the answer comes.
    player->Register(PLAYER_EVENT_RESULT, &m_trgResult);
    player->Send(request);
}

void CPetAdvance::OnResult()
{
    // The handler gets no argument to tell one result from another, so it stops listening after
    // the first. Success and refusal are treated alike: the panel shows whatever the model now
    // holds.
    m_trgResult.Unregister();
    Refresh();
}

void CPetAdvance::OnHide()
{
    GetNode()->SetVisible(false);
}
