/*
 * Fills a ranking row from an entry and handles the taps on it. OnCreated finds the widgets by
 * tag; Refresh writes the texts, sets the profession's pictures and the badge, and stores the
 * player id that the details, challenge and worship requests use. FillList lays a whole list over
 * a pool of rows, while OwnLine builds an entry for the main player. A tick is reported to both
 * the ranking board and the arena panel, and UnSelect clears it again.
 */
#include "ui/social/CRankingPanelItem.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/PlaceClone.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "data/CFormula.h"
#include "data/SWorkData.h"
#include "engine/CLogger.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "ui/social/ArenaChallenge.h"
#include "ui/social/COfflinePvPPanel.h"
#include "ui/social/CRankingPanel.h"
#include "ui/social/PlayerDetailsRequest.h"

#include <algorithm>

namespace {

// Text 9 of the profession table: the head picture of ranking rows; text 11 the row's
// second picture (the template of its layout).
constexpr int ICON_TEXT = 8;
constexpr int PICTURE_TEXT = 10;

// The medals of places 1, 2 and 3.
const char* const MEDALS[3]
    = { "jingjichang/jinpai.csb", "jingjichang/yinpai.csb", "jingjichang/tongpai.csb" };

// What the layout's four further labels show, whoever the row names.
const char* const FIXED_TEXTS[4] = { "1000", "1000", "100", "100" };

} // namespace

CRankingPanelItem::CRankingPanelItem(ILoadContext* ctx, CWidget* widget, bool arena)
    : m_bArena(arena)
{
    CreateFromExistWidget(ctx, widget);
}

void CRankingPanelItem::OnCreated()
{
    CWidget* root = GetNode();
    // The tags of the text labels are also the indexes into m_pTexts, so they must stay one
    // unbroken run from 0. A tag without a text label leaves a null slot.
    for (int tag = TAG_NAME; tag <= TAG_FIXED_LAST; ++tag) {
        CWidget* widget = FindChildByTag<CWidget>(root, tag);
        if (tag == TAG_ZHANLI || tag == TAG_RANKING)
            widget = widget ? dynamic_cast<CWidget*>(widget->GetFirstChild()) : nullptr;
        m_pTexts[tag] = dynamic_cast<CTextLabel*>(widget);
        SetLabelText(m_pTexts[tag], "");
    }
    m_pIconHost = FindChildByTag<CWidget>(root, TAG_ICON);
    m_pPictureHost = FindChildByTag<CWidget>(root, TAG_PICTURE);
    m_pSelect = dynamic_cast<CCheckBox*>(FindChildByTag<CWidget>(root, TAG_SELECT));
    m_pBadge = FindChildByTag<CWidget>(root, TAG_BADGE);
    if (m_pSelect) {
        m_pSelect->SetSelected(false);
        ShowMark(false);
        BindCheckBox(m_pSelect, [this](CCheckBox* sender, ECheckBoxEvent event) { OnSelect(sender, event); });
    }
}

std::string CRankingPanelItem::GetPlayerName() const
{
    // Read back from the label, so it is the name on screen when a worship is asked for; without
    // the label it is empty.
    return m_pTexts[TAG_NAME] ? m_pTexts[TAG_NAME]->GetString() : std::string();
}

void CRankingPanelItem::Refresh(const PlayerRankingData& entry)
{
    m_nPlayerID = entry.m_nPlayerID;
    // Another player's name: shown as the plain text it is.
    SetLabelText(m_pTexts[TAG_NAME], entry.m_strName);
    SetLabelNumber(m_pTexts[TAG_LEVEL], entry.m_nLevel);
    SetLabelNumber(m_pTexts[TAG_ZHANLI], entry.m_nZhanli);
    SetLabelNumber(m_pTexts[TAG_RANKING], entry.m_nRanking);
    // Tag 4 takes FIXED_TEXTS[0] and tag 7 takes FIXED_TEXTS[3]; a further tag in this range needs
    // a further text.
    for (int tag = TAG_FIXED_FIRST; tag <= TAG_FIXED_LAST; ++tag)
        SetLabelText(m_pTexts[tag], FIXED_TEXTS[tag - TAG_FIXED_FIRST]);

    const SWorkData* work = CFormula::Inst().GetWorkDataByID(entry.m_nWorkID);
    if (!work) {
        // Nothing of another profession stays on the row.
        CLogger::Inst().Print("ranking row: no profession %u for player %u",
            static_cast<unsigned>(entry.m_nWorkID), entry.m_nPlayerID);
        if (m_pIconHost)
            m_pIconHost->RemoveAllChildren();
        if (m_pPictureHost)
            m_pPictureHost->RemoveAllChildren();
    } else {
        // The picture is the details button.
        if (CWidget* icon = PlaceClone(m_pIconHost, work->Texts[ICON_TEXT].c_str(), m_pLoadContext)) {
            // The icon depends on the profession, so touch and handler are set at every refresh.
            // The handler reads m_nPlayerID at the tap.
            icon->SetTouchEnabled(true);
            BindButton(icon, [this](CWidget* sender) { OnSeeDetails(sender); });
        }
        PlaceClone(m_pPictureHost, work->Texts[PICTURE_TEXT].c_str(), m_pLoadContext);
    }
    RefreshBadge(entry.m_nRanking);
}

PlayerRankingData CRankingPanelItem::OwnLine(unsigned short ownRank)
{
    PlayerRankingData own;
    if (CPlayer* player = CPlayer::GetMainPlayer()) {
        own.m_nWorkID = player->GetWorkID();
        own.m_strName = player->GetPlayerName();
        own.m_nLevel = player->GetLevel();
        own.m_nZhanli = player->GetZhanli();
        own.m_nVIPLevel = player->GetVIPLevel();
    }
    // Id 0 makes SendWorship and OnClickChallenge do nothing for this line. Id and place are set
    // even without a main player, when the rest keeps its defaults.
    own.m_nPlayerID = 0;
    own.m_nRanking = ownRank;
    return own;
}

// Rows are taken from the pool by position: shown counts the filled ones and is the index of the
// next. If a row cannot be had, the list ends there, and the rows from shown on are hidden.
void CRankingPanelItem::FillList(TRowPool<CRankingPanelItem>& rows, CScrollView* view, bool arena,
    const std::vector<PlayerRankingData>& list, ILoadContext* ctx)
{
    float height = 0.0f;
    size_t shown = 0;
    for (const PlayerRankingData& entry : list) {
        CRankingPanelItem* row = rows.At(shown, view, ROW_LAYOUT, ctx, arena);
        if (!row)
            break;
        height += row->GetNode()->GetContentSize().height;
        row->Refresh(entry);
        // A reused row may still be ticked for the player it showed before.
        row->UnSelect();
        row->SetVisible(true);
        ++shown;
    }
    rows.HideFrom(shown);
    if (view) {
        // Six rows of 100 in a view 400 high give an inner height of 600; three rows give 400, the
        // view's own height.
        const SSize& size = view->GetContentSize();
        view->SetInnerContainerSize({ size.width, std::max(size.height, height) });
    }
}

void CRankingPanelItem::RefreshBadge(unsigned int ranking)
{
    if (!m_pBadge)
        return;
    if (m_bArena) {
        // One challenge button per row, made at its first refresh.
        if (m_pBadge->GetChildrenCount() == 0) {
            // The button stays across refreshes, because OnClickChallenge takes the id the row
            // holds at the tap.
            CWidget* button = PlaceClone(m_pBadge, CHALLENGE_LAYOUT, m_pLoadContext);
            BindButton(button, [this](CWidget* sender) { OnClickChallenge(sender); });
        }
        return;
    }
    // Place 2 takes MEDALS[1]. The lower bound matters as well: ranking 0 would index outside the
    // array. Other places clear a medal left from an earlier entry.
    if (ranking >= 1 && ranking <= 3)
        PlaceClone(m_pBadge, MEDALS[ranking - 1], m_pLoadContext);
    else
        m_pBadge->RemoveAllChildren();
}

void CRankingPanelItem::ShowMark(bool selected)
{
    if (!m_pSelect)
        return;
    if (CSceneNode* mark = m_pSelect->GetFirstChild())
        mark->SetVisible(selected);
    // A ticked row is unticked only by the screen, never by a tap.
    m_pSelect->SetEnabled(!selected);
}

void CRankingPanelItem::UnSelect()
{
    if (!m_pSelect)
        return;
    m_pSelect->SetSelected(false);
    ShowMark(false);
}

void CRankingPanelItem::OnSelect(CCheckBox*, ECheckBoxEvent event)
{
    if (event != ECheckBoxEvent::Selected) {
        ShowMark(false);
        return;
    }
    // Either screen may be absent. The row marks itself last, after both have been told, so its
    // own mark stands whatever they cleared.
    if (CRankingPanel* board = CRankingPanel::Inst())
        board->OnItemSelected(this);
    if (COfflinePvPPanel* arena = COfflinePvPPanel::Inst())
        arena->OnItemSelected(this);
    ShowMark(true);
}

void CRankingPanelItem::OnClickChallenge(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player || m_nPlayerID == 0)
        return;
    // The server counts the challenges left; the row does not.
    SendArenaChallenge(*player, m_nPlayerID);
}

void CRankingPanelItem::OnSeeDetails(CWidget*)
{
    RequestOtherPlayerDetails(m_nPlayerID);
}
