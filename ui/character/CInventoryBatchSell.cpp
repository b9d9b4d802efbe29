/*
 * Counts the equipment bag by quality and passes a tapped quality to the page, which does the
 * selling. OnCreated gives every quality button the same handler and relies on the button's tag to
 * tell them apart. Refresh is the only place that writes the counts, so it has to run before each
 * show for them to match the bag.
 */
#include "ui/character/CInventoryBatchSell.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "engine/CTextLabel.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "ui/character/CInventoryPage.h"

#include <cstdint>
#include <string>

namespace {

const char* const LAYOUT = "beibao/piliangmaichu.csb";
// The count text of quality q has the tag q + COUNT_TAGS among the sell buttons.
constexpr int COUNT_TAGS = 5;

} // namespace

CInventoryBatchSell::CInventoryBatchSell(ILoadContext* ctx, CInventoryPage* page)
    : m_pPage(page)
{
    CreateFromRes(ctx, LAYOUT, page ? page->GetNode() : nullptr, false);
}

void CInventoryBatchSell::OnCreated()
{
    CWidget* root = GetNode();
    auto onHide = [this](CWidget* w, ETouchPhase phase) { OnHide(w, phase); };
    if (CWidget* buttons = FindChild<CWidget>(root, "Image_1:Image_2:Image_3:Image_8")) {
        // Quality 2 has its button at tag 2 and its count text at tag 2 + 5 = 7.
        for (int q = 0; q < QUALITIES; ++q) {
            BindTouch(
                dynamic_cast<CWidget*>(buttons->GetChildByTag(q)),
                [this](CWidget* w, ETouchPhase phase) { OnBatchSell(w, phase); }, EClickSound::Play);
            m_pCounts[q] = dynamic_cast<CTextLabel*>(buttons->GetChildByTag(q + COUNT_TAGS));
        }
    }
    BindTouch(root, "Image_1:Image_2:Button_1", onHide, EClickSound::Play);
    BindTouch(root, "Image_1:Image_2:Image_3:Button_2", onHide, EClickSound::Play);
}

void CInventoryBatchSell::Refresh()
{
    // Starts from zero each time, so a quality with no pieces, or a missing player or bag, shows 0
    // rather than an old count.
    uint16_t counts[QUALITIES] = {};
    CPlayer* player = CPlayer::GetMainPlayer();
    if (CInventory* bag = player ? player->GetInventory(PLAYER_INVENTORY_EQUIPMENT) : nullptr)
        for (const CReference<CProp>& slot : bag->GetAllProps())
            if (slot && slot->IsEquip() && slot->GetQuality() < QUALITIES)
                ++counts[slot->GetQuality()];
    for (int q = 0; q < QUALITIES; ++q)
        SetLabelText(m_pCounts[q], std::to_string(counts[q]));
}

void CInventoryBatchSell::OnBatchSell(CWidget* sender, ETouchPhase phase)
{
    // Acts when the touch begins; the later phases of the same tap would otherwise sell again.
    if (phase != ETouchPhase::Began || !sender)
        return;
    const int quality = sender->GetTag();
    // Keeps a stray tag from reaching the page: cast to uint8_t, -1 would become quality 255.
    if (quality < 0 || quality >= QUALITIES)
        return;
    // No confirmation and no count: an empty quality is the server's to answer.
    if (m_pPage)
        m_pPage->BatchSell(static_cast<uint8_t>(quality));
    GetNode()->SetVisible(false);
}

void CInventoryBatchSell::OnHide(CWidget*, ETouchPhase phase)
{
    if (phase == ETouchPhase::Began)
        GetNode()->SetVisible(false);
}
