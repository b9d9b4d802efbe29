/*
 * Builds the slot rows and fills them from the pet if one is set, otherwise from the player's page
 * m_nPage. Derived views call BuildList once the layout is loaded and Refresh whenever the owner,
 * page or model changes. OnSkillMoveUp works from the model rather than from the rows.
 */
#include "ui/pets/CSkillView.h"

#include "uikit/FindChild.h"
#include "battle/CSkill.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CPropPet.h"
#include "protocol/SkillMessages.h"
#include "ui/pets/CSkillItem.h"

#include <algorithm>
#include <utility>

void CSkillView::BuildList(const char* path, bool fullWidth)
{
    CScrollView* list = FindChild<CScrollView>(GetNode(), path);
    if (!list)
        return;
    list->SetLayoutType(ELayoutType::Vertical);
    float height = 0.0f;
    for (uint8_t i = 0; i < SLOT_COUNT; ++i) {
        CWidget* row = CSkillItem::GetRes();
        // Stopping early leaves fewer rows than slots, which is why Refresh goes by the size of
        // m_vecSlots.
        if (!row)
            return;
        list->AddChild(row);
        if (fullWidth)
            row->SetContentSize({ list->GetContentSize().width, row->GetContentSize().height });
        m_vecSlots.push_back(new CSkillItem(row, CSkillItem::MODE_SLOT));
        height += row->GetContentSize().height;
    }
    const SSize own = list->GetContentSize();
    list->SetInnerContainerSize({ own.width, std::max(own.height, height) });
    list->GetInnerContainer()->DoLayout();
}

void CSkillView::Refresh()
{
    for (size_t i = 0; i < m_vecSlots.size(); ++i) {
        const auto slot = static_cast<uint8_t>(i);
        if (m_pPet)
            m_vecSlots[i]->ShowCurSkillPet(m_pPet, slot);
        else
            m_vecSlots[i]->ShowCurSkill(m_nPage, slot);
    }
}

void CSkillView::OnSkillMoveUp(uint8_t slot)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (slot == 0 || slot >= SLOT_COUNT || !player)
        return;
    // The request carries the complete order, so the unmoved slots must be filled in too.
    CC2S_SelectSkill record;
    record.m_nOwner = m_pPet ? static_cast<short>(m_pPet->GetPosIndex()) : -1;
    record.m_nPage = m_nPage;
    std::fill(std::begin(record.m_nSkill), std::end(record.m_nSkill), CPropPet::NO_SKILL_INDEX);
    CSkill* const* page = m_pPet ? nullptr : player->GetSkillPage(m_nPage);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        CSkill* current = m_pPet ? m_pPet->GetSelectedSkill(i) : (page ? page[i] : nullptr);
        if (!current)
            continue;
        const unsigned int count = m_pPet ? m_pPet->GetSkillCount() : player->GetSkillCount();
        // The model gives a slot's skill as a pointer but the request needs its list index, so the
        // list is searched for the same object. A skill that is not found leaves the marker in its
        // slot.
        for (unsigned int j = 0; j < count && j < CPropPet::NO_SKILL_INDEX; ++j) {
            const auto index = static_cast<unsigned char>(j);
            if ((m_pPet ? m_pPet->GetSkill(index) : player->GetSkill(index)) == current) {
                record.m_nSkill[i] = index;
                break;
            }
        }
    }
    // Slots holding indexes 5, 2, 7 and none become 5, 7, 2 and none when slot 2 moves up.
    std::swap(record.m_nSkill[slot], record.m_nSkill[slot - 1]);
    player->Send(record);
}
