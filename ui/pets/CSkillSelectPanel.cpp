/*
 * Lets the player tick skills for one owner and sends the choice. Show or ShowPet sets the owner,
 * and Refresh fills the pooled rows and counts the ticks they took from the model. OnSelect then
 * keeps that count in step with each click and opens or closes the unticked rows at the limit.
 * OnOk reads the ticks back from the rows, so row i must keep standing for skill index i.
 */
#include "ui/pets/CSkillSelectPanel.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CPropPet.h"
#include "protocol/SkillMessages.h"
#include "ui/pets/CSkillItem.h"

#include <algorithm>

CSkillSelectPanel::CSkillSelectPanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, "juesejineng/juesejinenggenghuan.csb", parent, false);
}

void CSkillSelectPanel::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* base = FindChild<CWidget>(root, "Image_1:Image_10");
    m_pList = FindChild<CScrollView>(base, "Image_5:Image_1:ScrollView_1");
    if (m_pList)
        m_pList->SetLayoutType(ELayoutType::Vertical);
    BindButton(
        base, "Image_5:Button_1", [this](CWidget*) { OnOk(); }, EClickSound::Play);
    BindButton(
        base, "Image_5:Button_2", [this](CWidget*) { OnCancel(); }, EClickSound::Play);
    BindButton(
        base, "Button_3", [this](CWidget*) { OnCancel(); }, EClickSound::Play);
    root->SetVisible(false);
}

void CSkillSelectPanel::Show(uint8_t page)
{
    m_pPet = nullptr;
    m_nPage = page;
    Refresh();
    GetNode()->SetVisible(true);
}

void CSkillSelectPanel::ShowPet(CPropPet* pet)
{
    m_pPet = pet;
    Refresh();
    GetNode()->SetVisible(true);
}

// The player's list is cut so that no index equals the marker: 300 skills give 255 rows, with
// indexes 0 to 254.
unsigned int CSkillSelectPanel::ListLength() const
{
    if (m_pPet)
        return m_pPet->GetSkillCount();
    const CPlayer* player = CPlayer::GetMainPlayer();
    // Row indexes are 8-bit on the wire, 255 meaning none.
    return player ? std::min<unsigned int>(player->GetSkillCount(), CPropPet::NO_SKILL_INDEX) : 0;
}

unsigned int CSkillSelectPanel::Limit() const
{
    if (m_pPet)
        return m_pPet->GetSkillCount();
    const CPlayer* player = CPlayer::GetMainPlayer();
    return player ? player->GetMaxSelectSkillCount() : 0;
}

void CSkillSelectPanel::Refresh()
{
    if (!m_pList)
        return;
    const unsigned int n = ListLength();
    float height = 0.0f;
    for (unsigned int i = 0; i < n; ++i) {
        // Rows are created only when the list outgrows the pool; later calls refill them. If the
        // layout fails to load, the loop stops and m_nShown covers just the rows that exist.
        if (i >= m_vecRows.size()) {
            CWidget* row = CSkillItem::GetRes();
            if (!row)
                break;
            m_pList->AddChild(row);
            row->SetContentSize({ m_pList->GetContentSize().width, row->GetContentSize().height });
            m_vecRows.push_back(new CSkillItem(row, CSkillItem::MODE_SELECT));
        }
        CSkillItem* row = m_vecRows[i];
        const auto index = static_cast<uint8_t>(i);
        if (m_pPet)
            row->ShowSelectSkillPet(m_pPet, index);
        else
            row->ShowSelectSkill(m_nPage, index);
        row->SetVisible(true);
        height += row->GetNode()->GetContentSize().height;
    }
    m_nShown = std::min<unsigned int>(n, static_cast<unsigned int>(m_vecRows.size()));
    for (size_t i = m_nShown; i < m_vecRows.size(); ++i)
        m_vecRows[i]->SetVisible(false);
    const SSize own = m_pList->GetContentSize();
    // The inner container is never shorter than the view itself, even when the rows do not fill
    // it.
    m_pList->SetInnerContainerSize({ own.width, std::max(own.height, height) });
    m_pList->GetInnerContainer()->DoLayout();

    // Counted only after every row has been filled, because filling sets the check boxes. With a
    // limit of 4 and 4 ticks, the unticked rows are disabled at once.
    unsigned int ticked = 0;
    for (unsigned int i = 0; i < m_nShown; ++i)
        if (m_vecRows[i]->IsSelected())
            ++ticked;
    m_nTicked = static_cast<uint8_t>(ticked);
    const unsigned int limit = Limit();
    for (unsigned int i = 0; i < m_nShown; ++i)
        m_vecRows[i]->SetSelectEnabled(ticked < limit);
}

void CSkillSelectPanel::OnSelect(bool selected)
{
    const unsigned int limit = Limit();
    if (selected) {
        ++m_nTicked;
        if (m_nTicked == limit)
            for (CSkillItem* row : m_vecRows)
                row->SetSelectEnabled(false);
        return;
    }
    // Compared before the count drops: with a limit of 4, unticking one of 4 reopens the other
    // rows, and then the count becomes 3.
    if (m_nTicked == limit)
        for (CSkillItem* row : m_vecRows)
            row->SetSelectEnabled(true);
    if (m_nTicked > 0)
        --m_nTicked;
}

void CSkillSelectPanel::OnOk()
{
    CC2S_SelectSkill record;
    record.m_nOwner = m_pPet ? static_cast<short>(m_pPet->GetPosIndex()) : -1;
    record.m_nPage = m_nPage;
    std::fill(std::begin(record.m_nSkill), std::end(record.m_nSkill), CPropPet::NO_SKILL_INDEX);
    // The second bound keeps the writes inside the record's skill array.
    const unsigned int limit = std::min<unsigned int>(Limit(), CPropPet::SKILL_COUNT);
    unsigned int written = 0;
    // Ticked rows 1, 4 and 6 are sent as 1, 4, 6, and any remaining places keep the marker for no
    // skill.
    for (unsigned int i = 0; i < m_nShown && written < limit; ++i)
        if (m_vecRows[i]->IsSelected())
            record.m_nSkill[written++] = static_cast<unsigned char>(i);
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->Send(record);
    GetNode()->SetVisible(false);
}

void CSkillSelectPanel::OnCancel()
{
    // The ticks are left as they are; the next Show or ShowPet reads them from the model again.
    GetNode()->SetVisible(false);
}
