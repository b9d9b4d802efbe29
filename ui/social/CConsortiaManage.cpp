/*
 * Runs the guild's member page: OnCreated wires the buttons and caches the labels, OnShowPage
 * fills them from the guild model, and the button handlers open a popup or send a request. The row
 * picked in m_Rows is the state they share: MemberOperation describes it in the member popup, and
 * the handlers behind that popup's buttons read the pick again when they build a request. Both
 * popups are loaded at the first press that needs them and afterwards just hidden and shown.
 * Handlers that send a request change no label themselves.
 */
#include "ui/social/CConsortiaManage.h"

#include "uikit/BindWidget.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/PlaceClone.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "CommonFile/ParseCount.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "data/SWorkData.h"
#include "engine/CLogger.h"
#include "engine/CScrollView.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CConsortia.h"
#include "model/CPlayer.h"
#include "model/Notice.h"
#include "protocol/GuildMessages.h"
#include "protocol/SocialMessages.h"
#include "ui/social/CEndConsortia.h"
#include "ui/social/CMemberItem.h"
#include "ui/social/CQuitConsortia.h"
#include "ui/social/ConsortiaPopulation.h"

#include <algorithm>
#include <optional>

namespace {

// Widget paths name each nested child from the outside in, separated by colons. HEADER lies inside
// PANEL, so a layout change that moves the panel affects both.
const char* const HEADER = "Image_1:Image_21:Image_16:Image_13:Image_12";
const char* const PANEL = "Image_1:Image_21:Image_16";
// Text 9 of the profession table: the member popup's picture.
constexpr int POPUP_PICTURE_TEXT = 8;

// These three paths are constants because BuildMemberPopup binds the buttons and MemberOperation
// later shows or hides the same ones; both must reach the same widgets.
const char* const TRANSFER = "Image_10:Image_5:Button_1_1";
const char* const DISMISS = "Image_10:Image_5:Button_1";
const char* const APPOINT = "Image_10:Image_5:Button_1_2";

// Sends through the main player and does nothing when there is none, so callers need no check of
// their own. It is a template so that Send receives the request's concrete type.
template <class Request> void SendRequest(Request& request)
{
    if (CPlayer* main = CPlayer::GetMainPlayer())
        main->Send(request);
}

} // namespace

CConsortiaManage::CConsortiaManage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

// Looks up the widgets that stay for the life of the page. The two confirmations created here are
// not stored in members, because ConsortiaQuitorEnd reaches them through their Inst().
void CConsortiaManage::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    // Both confirmations live inside the page, hidden until its quit button opens one.
    new CQuitConsortia(m_pLoadContext, root);
    new CEndConsortia(m_pLoadContext, root);
    BindButton(
        root, "Image_1:Image_21:Button_4", [this](CWidget* sender) { OnCancel(sender); }, EClickSound::Play);
    CWidget* panel = FindChild<CWidget>(root, PANEL);
    m_pScroll = FindChild<CScrollView>(panel, "Image_8:Image_7:ScrollView_1");
    if (m_pScroll)
        m_pScroll->SetLayoutType(ELayoutType::Vertical);
    BindButton(
        panel, "Button_1", [this](CWidget* sender) { ConsortiaQuitorEnd(sender); }, EClickSound::Play);
    // The one button kept in a member, since OnShowPage decides at each showing whether this
    // player may see it.
    m_pSettingsButton = BindButton(
        panel, "Button_1_0_0", [this](CWidget* sender) { OnOptions(sender); }, EClickSound::Play);
    BindButton(
        panel, "Button_1_0", [this](CWidget* sender) { MemberOperation(sender); }, EClickSound::Play);
    CWidget* header = FindChild<CWidget>(root, HEADER);
    m_pLevel = FindChild<CTextLabel>(header, "LV:Text_3_0");
    m_pPopulation = FindChild<CTextLabel>(header, "gonghuirenshu:Text_2");
    m_pMinFightingForce = FindChild<CTextLabel>(header, "Text_2_0");
}

CConsortia* CConsortiaManage::Guild()
{
    CPlayer* main = CPlayer::GetMainPlayer();
    return main ? main->GetConsortia() : nullptr;
}

bool CConsortiaManage::boValueString(const std::string& text)
{
    if (text.empty())
        return false;
    // Signed comparison: a byte of 0x80 or above is no digit either way.
    for (char ch : text)
        if (ch < '0' || ch > '9')
            return false;
    return true;
}

// Reads everything afresh from the guild, so calling it again also serves as a full redraw. The
// page is made visible last, after the labels and rows hold the current values.
void CConsortiaManage::OnShowPage()
{
    CConsortia* guild = Guild();
    CPlayer* main = CPlayer::GetMainPlayer();
    // Reachable only with a guild; a guild left meanwhile leaves the page as it was.
    if (!guild || !main)
        return;
    const uint32_t self = main->GetPlayerID();
    // The settings button is for the chairman, whose id is the guild's GetPlayerID(), and for the
    // vice chairman; other members do not see it.
    SetShown(m_pSettingsButton, self == guild->GetPlayerID() || self == guild->GetViceChairmanID());
    SetLabelNumber(m_pLevel, guild->GetConsortLv());
    // The level is passed along because the text sets the population against the member limit of
    // that level.
    SetLabelText(m_pPopulation, ConsortiaPopulationText(guild->GetPopulation(), guild->GetConsortLv()));
    Refresh(guild->GetPlayerList());
    SetLabelNumber(m_pMinFightingForce, guild->GetMinFightingForce());
    SetVisible(true);
}

// The row pool gets the scroll view and the row layout to build from, and the lambda fills one row
// from one member. The index it receives is not needed, as these rows show no rank.
void CConsortiaManage::Refresh(const std::vector<ConsortiaPlayerData>& members)
{
    m_Rows.Refresh(members, m_pScroll, ROW_LAYOUT, m_pLoadContext,
        [](CMemberItem& row, const ConsortiaPlayerData& member, size_t) { row.Refresh(member); });
}

void CConsortiaManage::OnItemSelected(CMemberItem* row)
{
    m_Rows.Select(row);
}

void CConsortiaManage::OnCancelClose()
{
    SetVisible(false);
}

// Plays the click sound itself, which is why BuildMemberPopup binds the close button without one;
// adding EClickSound::Play there would sound twice. The popup is hidden, not destroyed, so its
// bindings survive for the next opening.
void CConsortiaManage::OnpMemberNodeClose()
{
    PlayClickSound();
    if (m_pMemberNode)
        m_pMemberNode->SetVisible(false);
}

// Silent, unlike OnpMemberNodeClose: the buttons that lead here are bound with their own click
// sound. Before the settings popup has been built there is nothing to hide.
void CConsortiaManage::CloseZhanliPage()
{
    if (m_pSettingsNode)
        m_pSettingsNode->SetVisible(false);
}

void CConsortiaManage::OnCancel(CWidget*)
{
    SetVisible(false);
}

// The chairman is led to dissolving the guild and other members to quitting it. Nothing is sent
// here; the chosen confirmation page takes over from this point.
void CConsortiaManage::ConsortiaQuitorEnd(CWidget* sender)
{
    CConsortia* guild = Guild();
    CPlayer* main = CPlayer::GetMainPlayer();
    if (!guild || !main)
        return;
    if (guild->GetPlayerID() == main->GetPlayerID()) {
        if (CEndConsortia* dissolve = CEndConsortia::Inst())
            dissolve->OnShowPage(sender);
    } else if (CQuitConsortia* quit = CQuitConsortia::Inst()) {
        quit->OnShowPage(sender);
    }
}

// Adds the popup to the page's own node, so it hides along with the page. Callers store the result
// only when it is not null, which lets the next press try a failed load again.
CWidget* CConsortiaManage::LoadPopup(const char* layout)
{
    // Loaded at once: the popup is small and the press waits for it.
    CWidget* popup = CUIFrame::GetRes(layout, nullptr);
    if (popup)
        GetNode()->AddChild(popup);
    return popup;
}

// Runs once per popup, right after loading. Calling it for a popup already bound would bind its
// buttons a second time, so MemberOperation keeps it inside the branch that builds.
void CConsortiaManage::BuildMemberPopup(CWidget* popup)
{
    // Its own sound: the answers that close it call the same operation.
    BindButton(popup, "Image_10:Button_3", [this](CWidget*) { OnpMemberNodeClose(); });
    BindButton(
        popup, "Image_10:Image_5:Button_1_0", [this](CWidget* sender) { MemberInformation(sender); },
        EClickSound::Play);
    BindButton(
        popup, TRANSFER, [this](CWidget* sender) { TransferConsortia(sender); }, EClickSound::Play);
    BindButton(
        popup, DISMISS, [this](CWidget* sender) { FiredViceChairman(sender); }, EClickSound::Play);
    BindButton(
        popup, APPOINT, [this](CWidget* sender) { AppointmentViceChairman(sender); }, EClickSound::Play);
}

// The bindings are made only in the branch that loads the popup; later presses go straight to
// showing it. Its text field is not reset here, so text typed earlier is still there.
void CConsortiaManage::OnOptions(CWidget*)
{
    if (!m_pSettingsNode) {
        CWidget* popup = LoadPopup(SETTINGS_LAYOUT);
        if (!popup)
            return;
        m_pSettingsNode = popup;
        BindButton(
            popup, "Image_11:Button_3", [this](CWidget* sender) { OnpShowNodeClose(sender); }, EClickSound::Play);
        BindButton(
            popup, "Image_11:Image_6:Button_1", [this](CWidget* sender) { OnpShowNodeClose(sender); },
            EClickSound::Play);
        BindButton(
            popup, "Image_11:Image_6:Button_2", [this](CWidget* sender) { OnZhanli(sender); }, EClickSound::Play);
    }
    m_pSettingsNode->SetVisible(true);
}

// Needs a picked row, the guild and the main player, and does nothing if one is missing. The popup
// is built once but its contents are rewritten at each press, because the pick, the offices or the
// member's values may have changed since.
void CConsortiaManage::MemberOperation(CWidget*)
{
    CConsortia* guild = Guild();
    CPlayer* main = CPlayer::GetMainPlayer();
    CMemberItem* selected = GetSelected();
    if (!selected || !guild || !main)
        return;
    if (!m_pMemberNode) {
        CWidget* built = LoadPopup(MEMBER_LAYOUT);
        if (!built)
            return;
        m_pMemberNode = built;
        BuildMemberPopup(built);
    }
    CWidget* popup = m_pMemberNode.Get();
    popup->SetVisible(true);
    if (CWidget* holder = FindChild<CWidget>(popup, "Image_10:Image_5:zidi:Panel_1")) {
        // The work row can be missing, in which case a null picture name is passed on. A failed
        // placement is only logged, and the rest of the popup is still filled.
        const SWorkData* work = CFormula::Inst().GetWorkDataByID(selected->GetMemberWorkID());
        if (!PlaceClone(holder, work ? work->Texts[POPUP_PICTURE_TEXT].c_str() : nullptr, m_pLoadContext))
            CLogger::Inst().Print("member popup: no picture for profession %u",
                static_cast<unsigned>(selected->GetMemberWorkID()));
    }

    // Only the chairman acts on members, and nobody on the chairman.
    const bool chairman = guild->GetPlayerID() == main->GetPlayerID()
        && selected->GetMenberPos() != ConsortiaPlayerData::ROLE_CHAIRMAN;
    // An id of 0 means the guild has no vice chairman. For a chairman who picked member 43: with
    // vice 0, appointing is offered and dismissing is not; with vice 43, dismissing is offered;
    // with vice 42, neither is, which leaves handing the guild over. The test against 0 in the
    // dismiss rule keeps an empty office from matching a row whose id is 0.
    const uint32_t vice = guild->GetViceChairmanID();
    SetShown(popup, TRANSFER, chairman);
    SetShown(popup, DISMISS, chairman && vice != 0 && vice == selected->GetCharacterID());
    SetShown(popup, APPOINT, chairman && vice == 0);

    SetLabelNumber(FindChild<CTextLabel>(popup, "Image_10:Image_5:zidi:Text_1_2"), selected->GetMemberLevel());
    // Another player's text: shown as it stands, never as markup.
    SetLabelText(popup, "Image_10:Image_5:zidi:Text_1_0", selected->GetMemberName());
    SetLabelNumber(
        FindChild<CTextLabel>(popup, "Image_10:Image_5:zidi:Text_1_1_0_1_0"), selected->GetMemberCont());
    if (const char* key = CMemberItem::PositionKey(selected->GetMenberPos()))
        SetLabelText(popup, "Image_10:Image_5:zidi:Text_1_0_0", CDictionary::Inst().GetValueByKey(key));
    SetLabelNumber(
        FindChild<CTextLabel>(popup, "Image_10:Image_5:zidi:Text_1_1_0_1"), selected->GetMemberForce());
}

void CConsortiaManage::OnpShowNodeClose(CWidget*)
{
    CloseZhanliPage();
}

// Reads the typed minimum combat power and sends it if it parses within 1 to
// MAX_MIN_FIGHTING_FORCE. The popup stays open afterwards, and the header label keeps its old
// value until OnShowPage reads the guild again.
void CConsortiaManage::OnZhanli(CWidget*)
{
    CPlayer* main = CPlayer::GetMainPlayer();
    auto* field = m_pSettingsNode
        ? FindChild<CTextField>(m_pSettingsNode.Get(), "Image_11:Image_6:Image_2:Image_1:TextField_1")
        : nullptr;
    if (!main || !field)
        return;
    const std::string text = field->GetString();
    const std::optional<unsigned long long> value = ParseCount(text, 1, MAX_MIN_FIGHTING_FORCE);
    // No value means the text was not accepted as a count in that range; for example 0 and 1000000
    // lie just outside it. The player gets a notice and nothing is sent.
    if (!value) {
        WriteNotice("consortia_shezhizhanli");
        return;
    }
    CC2S_SetMinFightingForce request;
    request.m_nConsortiaID = main->GetConsortiaID();
    // The narrowing cast loses nothing, since the value is at most 999999.
    request.m_nMinFightingForce = static_cast<unsigned int>(*value);
    main->Send(request);
}

// Asks for both relation lists first, then for the picked member's details. The lists go out even
// when no row is picked; only the last request needs one.
void CConsortiaManage::MemberInformation(CWidget*)
{
    CC2S_GetRelationPlayers friends;
    friends.m_nRelation = 1;
    friends.m_nRequester = 1;
    SendRequest(friends);
    CC2S_GetRelationPlayers black;
    black.m_nRelation = 2;
    SendRequest(black);
    if (!GetSelected())
        return;
    CC2S_GetPlayerInfoByID details;
    details.m_nPlayerID = GetSelected()->GetCharacterID();
    SendRequest(details);
}

// Names the guild and the picked member as its new owner. Nothing changes in the local guild model
// here.
void CConsortiaManage::TransferConsortia(CWidget*)
{
    CConsortia* guild = Guild();
    if (!GetSelected() || !guild)
        return;
    CC2S_TransferConsortia request;
    request.m_nConsortiaID = guild->GetConsortiaID();
    request.m_nPlayerID = GetSelected()->GetCharacterID();
    SendRequest(request);
}

// The pending member is stored before the request leaves, so it is already in place whenever the
// answer arrives.
void CConsortiaManage::AppointmentViceChairman(CWidget*)
{
    CConsortia* guild = Guild();
    if (!GetSelected() || !guild)
        return;
    CC2S_AppointmentViceChairman request;
    request.m_nPlayerID = GetSelected()->GetCharacterID();
    request.m_nConsortiaID = guild->GetConsortiaID();
    // The answer names nobody: the member sent is the one it appoints.
    guild->SetPendingViceChairman(request.m_nPlayerID);
    SendRequest(request);
}

// The request carries only the guild's id, because a guild has a single vice chairman. The picked
// row is required but not sent; MemberOperation shows the button only when that row is the vice
// chairman.
void CConsortiaManage::FiredViceChairman(CWidget*)
{
    CConsortia* guild = Guild();
    if (!GetSelected() || !guild)
        return;
    CC2S_FiredViceChairman request;
    request.m_nConsortiaID = guild->GetConsortiaID();
    SendRequest(request);
}
