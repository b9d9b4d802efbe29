/*
 * Shows one mail and sends the request to receive it. Refresh copies the texts and the mail's id
 * and mailbox, and turns the attachment list into icons; OnClickReceive later builds its request
 * from those copies. Refresh therefore has to run before the page is shown.
 */
#include "ui/social/CEmailDetailPage.h"

#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "CommonFile/CStringHelper.h"
#include "CommonFile/Convert.h"
#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "protocol/MailMessages.h"
#include "protocol/PlayerEmail.h"
#include "ui/social/CEmailHomePage.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// Both tables are read with the same index: host i is looked up inside place i, so their entries
// must stay in step.
const char* const PLACE_NAMES[CEmailDetailPage::PLACES]
    = { "Button_6", "Button_6_0", "Button_6_0_0", "Button_6_0_1", "Button_6_0_2" };
const char* const HOST_NAMES[CEmailDetailPage::PLACES]
    = { "Panel_3", "Panel_4", "Panel_5", "Panel_6", "Panel_7" };
// The icon shows its count and level.
constexpr uint32_t ICON_OPTIONS = 5;

} // namespace

CEmailDetailPage::CEmailDetailPage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CEmailDetailPage::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    // A tap on the background closes the page; touch is enabled first so that the image can
    // receive it.
    if (CWidget* background = FindChild<CWidget>(root, "Image_9")) {
        background->SetTouchEnabled(true);
        BindButton(background, [this](CWidget* sender) { OnClose(sender); });
    }
    CWidget* box = FindChild<CWidget>(root, "Image_9:Image_12");
    m_pTitle = FindChild<CTextLabel>(box, "Text_2");
    m_pContent = FindChild<CTextLabel>(box, "Text_2_0_0");
    for (unsigned char i = 0; i < PLACES; ++i) {
        m_pPlaces[i] = FindChild<CWidget>(box, PLACE_NAMES[i]);
        m_pHosts[i] = FindChild<CWidget>(m_pPlaces[i], HOST_NAMES[i]);
        SetShown(m_pPlaces[i], false);
    }
    BindButton(
        box, "Button_7", [this](CWidget* sender) { OnClickReceive(sender); }, EClickSound::Play);
}

void CEmailDetailPage::Refresh(const PlayerEmail& mail)
{
    // All places are hidden first because BindItmeImg only ever reveals them, and an empty
    // attachment list returns without touching any.
    for (CWidget* place : m_pPlaces)
        SetShown(place, false);
    // The sender's texts are plain text, never markup.
    SetLabelText(m_pTitle, mail.m_strTitle);
    SetLabelText(m_pContent, mail.m_strContent);
    BindItmeImg(mail.m_strAttachment);
    m_nMailID = mail.m_nMailID;
    m_nMailbox = mail.m_nMailbox;
}

void CEmailDetailPage::BindItmeImg(const std::string& text)
{
    if (text.empty())
        return;
    std::vector<std::string> pieces;
    CStringHelper::Split(text, pieces, ",");
    // Pieces beyond the fifth are dropped, since there is no place to show them.
    const size_t n = std::min<size_t>(pieces.size(), PLACES);
    for (size_t i = 0; i < n; ++i) {
        std::vector<std::string> parts;
        CStringHelper::Split(pieces[i], parts, "#");
        // A malformed piece is skipped but still uses up its place: "G#500,bad,E#12" fills places
        // 0 and 2 and leaves 1 hidden.
        if (parts.size() != 2)
            continue;
        const unsigned int number = Convert::StringTo<unsigned int>(parts[1]);
        const auto place = static_cast<unsigned char>(i);
        // The letter decides what the number means. "G#500" is a count, 500 of MONEY_TEMPLATE,
        // while "E#12" is a template id, one item of template 12. An empty first part reads as the
        // string's terminating zero and ends in the default case.
        switch (parts[0][0]) {
        case 'C':
            InitBindImg(CONTRIBUTION_TEMPLATE, number, place);
            break;
        case 'D':
            InitBindImg(DIAMOND_TEMPLATE, number, place);
            break;
        case 'G':
            InitBindImg(MONEY_TEMPLATE, number, place);
            break;
        case 'E':
            // A number beyond the 16-bit template ids names no template.
            InitBindImg(
                number <= std::numeric_limits<uint16_t>::max() ? static_cast<uint16_t>(number) : 0, 1, place);
            break;
        default:
            break;
        }
    }
}

void CEmailDetailPage::InitBindImg(uint16_t templateID, uint32_t count, unsigned char place)
{
    // Without a host there is nowhere to put the icon, so the place stays hidden.
    if (place >= PLACES || !m_pHosts[place])
        return;
    // A new icon replaces the one the host showed before.
    CPropIcon* icon = new CPropIcon(
        m_pHosts[place], [this](CPropIcon* clicked) { OnClickProp(clicked); }, ICON_OPTIONS);
    // The count is capped before it is narrowed: 70000 becomes 65535, where a bare cast would wrap
    // it to 4464.
    const uint16_t shown
        = static_cast<uint16_t>(std::min<uint32_t>(count, std::numeric_limits<uint16_t>::max()));
    icon->InitTemplate(templateID, shown, 0);
    if (CWidget* node = icon->GetNode())
        node->SetAnchorPoint({ 0.5f, 0.5f });
    SetShown(m_pPlaces[place], true);
}

// The page closes without waiting for the answer, and also when there is no main player to send
// the request. The id and mailbox are those of the last mail given to Refresh.
void CEmailDetailPage::OnClickReceive(CWidget*)
{
    if (CPlayer* player = CPlayer::GetMainPlayer()) {
        CC2S_ReceiveOrDeleteEmail request;
        request.m_nMailID = m_nMailID;
        request.m_nMailbox = m_nMailbox;
        request.m_nOperation = CEmailHomePage::RECEIVE_ONE;
        player->Send(request);
    }
    GetNode()->SetVisible(false);
}

void CEmailDetailPage::OnClose(CWidget*)
{
    GetNode()->SetVisible(false);
}

void CEmailDetailPage::OnClickProp(CPropIcon*) { }
