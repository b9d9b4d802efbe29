/*
 * Fills one row of the ranking from a player's entry. Refresh writes the texts and passes the rank
 * and the profession on to RefreshRanking and RefreshWork. Rows are pooled and reused, so both
 * have to undo what an earlier entry left behind.
 */
#include "ui/store/RichListItem.h"

#include "uikit/FindChild.h"
#include "uikit/PlaceClone.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "data/CFormula.h"
#include "data/SWorkData.h"
#include "engine/CLogger.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/RechargePlayerRanking.h"

#include <string>

namespace {

// The profession's icon layout: its twelfth text.
constexpr int WORK_ICON_TEXT = 11;

} // namespace

RichListItem::RichListItem(ILoadContext* ctx, CWidget* widget)
{
    CreateFromExistWidget(ctx, widget);
}

void RichListItem::OnCreated()
{
    CWidget* root = GetNode();
    m_pName = FindChild<CTextLabel>(root, "Text_7");
    m_pLevel = FindChild<CTextLabel>(root, "Text_9");
    m_pAmount = FindChild<CTextLabel>(root, "Text_10_0");
    m_pRank = FindChild<CTextLabel>(root, "Text_10");
    m_pWork = FindChild<CWidget>(root, "Panel_3");
    m_pMedal = FindChild<CWidget>(root, "Panel_3_0");
}

void RichListItem::Refresh(RechargePlayerRanking entry, int rank)
{
    // Names are other players' text: shown as they are, never as markup.
    SetLabelText(m_pName, entry.m_Info.m_strName);
    SetLabelText(m_pLevel, std::to_string(entry.m_Info.m_nLevel));
    SetLabelText(m_pAmount, std::to_string(entry.m_nAmount));
    RefreshRanking(rank);
    RefreshWork(entry.m_Info.m_nWorkID);
}

void RichListItem::RefreshRanking(int rank)
{
    // The number and the medal exclude each other, so each branch also hides the other widget,
    // which an earlier use of the row may have left visible. Rank 3 still gets a medal and rank 4
    // is the first to get a number.
    if (rank > MEDAL_RANKS) {
        if (m_pRank) {
            m_pRank->SetString(std::to_string(rank));
            m_pRank->SetVisible(true);
        }
        SetShown(m_pMedal, false);
        return;
    }
    if (m_pMedal) {
        // The rank is part of the layout's name, so rank 2 loads "huodong/di2.csb". Raising
        // MEDAL_RANKS therefore needs a layout for each added rank.
        PlaceClone(m_pMedal, ("huodong/di" + std::to_string(rank) + ".csb").c_str(), nullptr);
        m_pMedal->SetVisible(true);
    }
    SetShown(m_pRank, false);
}

void RichListItem::RefreshWork(unsigned short profession)
{
    if (!m_pWork)
        return;
    // The profession comes with the ranking entry and may have no row in the table, so the lookup
    // is checked before its texts are read.
    const SWorkData* work = CFormula::Inst().GetWorkDataByID(profession);
    if (!work) {
        // An unknown profession shows no icon rather than the last row's.
        m_pWork->RemoveAllChildren();
        CLogger::Inst().Print("ranking row: unknown profession %u", static_cast<unsigned>(profession));
        return;
    }
    // The icon's layout name is table data, read at index 11, so the profession's row must hold at
    // least twelve texts.
    PlaceClone(m_pWork, work->Texts[WORK_ICON_TEXT].c_str(), nullptr);
}
