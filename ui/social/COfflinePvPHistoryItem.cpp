/*
 * Turns one arena battle record into a line of the history. Refresh chooses the dictionary texts
 * by two flags, who challenged and who won, formats the time with one of them and puts the
 * profession's icon into its host panel. It also stores the other player's ID, the one value
 * OnShowInfo needs, so the details button depends on an earlier Refresh.
 */
#include "ui/social/COfflinePvPHistoryItem.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/PlaceClone.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "data/CInfoFormatter.h"
#include "data/LocalTime.h"
#include "data/SWorkData.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "protocol/FixedText.h"
#include "ui/social/PlayerDetailsRequest.h"

namespace {

// Text 9 of the profession table: the profession's icon.
constexpr int ICON_TEXT = 8;

} // namespace

COfflinePvPHistoryItem::COfflinePvPHistoryItem(ILoadContext* ctx, CWidget* widget)
{
    CreateFromExistWidget(ctx, widget);
}

void COfflinePvPHistoryItem::OnCreated()
{
    CWidget* root = GetNode();
    m_pName = FindChild<CTextLabel>(root, "Text_30");
    m_pLevel = FindChild<CTextLabel>(root, "Text_31");
    m_pTime = FindChild<CTextLabel>(root, "Text_31_0");
    m_pOutcome = FindChild<CTextLabel>(root, "Text_31_0_0");
    m_pIconHost = FindChild<CWidget>(root, "Panel_3");
    BindButton(
        root, "Button_4", [this](CWidget* sender) { OnShowInfo(sender); }, EClickSound::Play);
}

std::string COfflinePvPHistoryItem::FormatTime(const char* format, uint64_t ms)
{
    SDateTime time;
    LocalTimeToDateTime(ms, time);
    CInfoFormatter fmt(format);
    // The order of these six values is fixed, so a format text has to take them as year, month,
    // day, hour, minute, second. The casts give the formatter the same number type for each,
    // whatever the width of the fields.
    fmt << static_cast<int>(time.Year) << static_cast<int>(time.Month) << static_cast<int>(time.Day)
        << static_cast<int>(time.Hour) << static_cast<int>(time.Minute) << static_cast<int>(time.Second);
    return fmt.GetBuf();
}

void COfflinePvPHistoryItem::Refresh(const SOfflinePvPRecord& record)
{
    m_nPlayerID = record.m_nPlayerID;
    // The name is read within its field whether or not the server ended it.
    SetLabelText(m_pName, GetFixedText(record.m_szName));
    SetLabelNumber(m_pLevel, record.m_nLevel);
    const CDictionary& dict = CDictionary::Inst();
    const bool challenger = record.m_nChallenger != 0;
    const bool won = record.m_nWin != 0;
    if (m_pTime)
        m_pTime->SetString(
            FormatTime(dict.GetValueByKey(challenger ? "pvp_record_challenge" : "pvp_record_challenged"),
                record.m_nTime));
    if (m_pOutcome) {
        // The two flags give four keys: challenger 1 with win 0 gives pvp_result_lose_challenge,
        // challenger 0 with win 1 gives pvp_result_win_challenged.
        const char* key = challenger ? (won ? "pvp_result_win_challenge" : "pvp_result_lose_challenge")
                                     : (won ? "pvp_result_win_challenged" : "pvp_result_lose_challenged");
        m_pOutcome->SetString(dict.GetValueByKey(key));
    }
    const SWorkData* work = CFormula::Inst().GetWorkDataByID(record.m_nWorkID);
    // Lines are reused for other records, so an unknown profession has to empty the host, or the
    // icon of the battle shown before would remain.
    if (work)
        PlaceClone(m_pIconHost, work->Texts[ICON_TEXT].c_str(), m_pLoadContext);
    else if (m_pIconHost)
        m_pIconHost->RemoveAllChildren();
}

void COfflinePvPHistoryItem::OnShowInfo(CWidget*)
{
    RequestOtherPlayerDetails(m_nPlayerID);
}
