/*
 * Asks the server for a ranking, shows the answer and sends worship requests. OnCreated builds a
 * strip of icons, each tagged with its rank type; a tap stores that type and requests the list,
 * and Refresh fills the rows when the answer comes. The selection is a pointer to a reused row, so
 * it is dropped at every refresh. Names of worshipped players wait in a map until the answer,
 * which brings only an id.
 */
#include "ui/social/CRankingPanel.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "data/CInfoFormatter.h"
#include "data/SWorkData.h"
#include "engine/CLogger.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"
#include "model/CPlayer.h"
#include "model/ChatMarkup.h"
#include "model/EChannel.h"
#include "model/IGameHost.h"
#include "protocol/ExchangeMessages.h"
#include "protocol/SocialMessages.h"
#include "ui/social/CRankingPanelItem.h"

#include <algorithm>

namespace {

// Text 9 of the profession table: the profession's icon.
constexpr int ICON_TEXT = 8;

} // namespace

CRankingPanel::CRankingPanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CRankingPanel::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    if (CWidget* own = FindChild<CWidget>(root, "Image_2_0"))
        m_pOwnRow = new CRankingPanelItem(m_pLoadContext, own, false);
    m_pList = FindChild<CScrollView>(root, "Image_2:ScrollView_1");
    if (m_pList)
        m_pList->SetLayoutType(ELayoutType::Vertical);

    m_pStrip = FindChild<CScrollView>(root, "Image_2_0_0:ScrollView_2");
    if (m_pStrip) {
        m_pStrip->SetLayoutType(ELayoutType::Horizontal);
        const float h = m_pStrip->GetContentSize().height;
        float width = 0.0f;
        for (uint16_t type = 0; type < RANK_TYPES; ++type) {
            // Types 1 to 6 serve directly as profession ids; type 0 is no profession and takes its
            // own icon layout.
            const SWorkData* work = type == 0 ? nullptr : CFormula::Inst().GetWorkDataByID(type);
            const char* layout = type == 0 ? OVERALL_ICON : work ? work->Texts[ICON_TEXT].c_str() : nullptr;
            TRetained<CWidget> icon(layout ? CUIFrame::GetRes(layout, m_pLoadContext) : nullptr);
            if (!icon) {
                CLogger::Inst().Print("ranking board: no icon for rank type %u", static_cast<unsigned>(type));
                // A missing icon leaves no gap, as width does not grow. The others still select
                // the right ranking, because the tag is the type and not the place in the strip.
                continue;
            }
            auto* holder = new CWidget();
            holder->SetAnchorPoint({ 0.5f, 0.5f });
            holder->SetContentSize({ h, h });
            m_pStrip->AddChild(holder);
            holder->AddChild(icon.Get());
            icon->SetPosition(holder->GetAnchorPointInPoints());
            icon->SetTag(type);
            icon->SetTouchEnabled(true);
            BindButton(
                icon.Get(), [this](CWidget* sender) { OnSelectRankType(sender); }, EClickSound::Play);
            width += h;
        }
        // Seven icons with h at 80 need 560; a list 600 wide raises the inner width to 600, and a
        // list 500 wide leaves it at 560.
        const float listWidth = m_pList ? m_pList->GetContentSize().width : 0.0f;
        m_pStrip->SetInnerContainerSize({ std::max(width, listWidth), h });
    }
    BindButton(
        root, "Button_3_1_0", [this](CWidget* sender) { OnChongBai(sender); }, EClickSound::Play);
}

void CRankingPanel::Show()
{
    ShowFullScreen();
    SendListRequest();
}

void CRankingPanel::SendListRequest()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    CC2S_GetPlayerRankingList request;
    request.m_nCount = LIST_LENGTH;
    request.m_nRankType = static_cast<unsigned char>(m_nRankType);
    player->Send(request);
}

void CRankingPanel::OnSelectRankType(CWidget* sender)
{
    // Checked before the cast: a tag of -1 would turn into 65535 as uint16_t.
    if (!sender || sender->GetTag() < 0 || sender->GetTag() >= RANK_TYPES)
        return;
    m_nRankType = static_cast<uint16_t>(sender->GetTag());
    SendListRequest();
}

void CRankingPanel::Refresh(unsigned short ownRank, const std::vector<PlayerRankingData>& list)
{
    if (m_pOwnRow)
        m_pOwnRow->Refresh(CRankingPanelItem::OwnLine(ownRank));
    // The rows are about to show other players, so an old selection would aim the worship at
    // someone the user did not pick.
    m_pSelected = nullptr;
    CRankingPanelItem::FillList(m_Rows, m_pList, false, list, m_pLoadContext);
}

void CRankingPanel::OnItemSelected(CRankingPanelItem* row)
{
    m_pSelected = row;
    // Arena rows and the own line are not in m_Rows: they become the selection, but the ticks here
    // stay as they are.
    if (std::find(m_Rows.begin(), m_Rows.end(), row) == m_Rows.end())
        return;
    for (CRankingPanelItem* other : m_Rows)
        if (other != row)
            other->UnSelect();
}

void CRankingPanel::NoteWorship(uint32_t playerID, const std::string& name)
{
    m_mapWorships[playerID] = name;
}

void CRankingPanel::OnChongBai(CWidget*)
{
    SendWorship(m_pSelected);
}

void CRankingPanel::SendWorship(CRankingPanelItem* row)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    // The own line names nobody (id 0).
    if (!player || !row || row->GetPlayerID() == 0)
        return;
    CC2S_Chongbai request;
    request.m_nPlayerID = row->GetPlayerID();
    // Noted before sending, so the name is there when the answer arrives; the row may show someone
    // else by then.
    if (CRankingPanel* board = Inst())
        board->NoteWorship(request.m_nPlayerID, row->GetPlayerName());
    player->Send(request);
}

void CRankingPanel::RefreshChongbaiCount(unsigned long long playerID)
{
    // The answer's id has 64 bits and the map's key 32. Without the range check 4294967301 would
    // be cut to 5 and find player 5.
    auto it
        = playerID <= UINT32_MAX ? m_mapWorships.find(static_cast<uint32_t>(playerID)) : m_mapWorships.end();
    if (it == m_mapWorships.end()) {
        CLogger::Inst().Print("worship answer for player %llu, who was not asked for", playerID);
        return;
    }
    // The name is another player's: placed into the notice's markup as plain text.
    CInfoFormatter fmt(CDictionary::Inst().GetValueByKey("chongbai_ok"));
    fmt << EscapeMarkupText(it->second);
    // Erased only after the name was read, since erasing ends the life of it->second.
    m_mapWorships.erase(it);
    IGameHost::Get().Log(CHANNEL_NOTICE) << fmt.GetBuf() << '\n';
}
