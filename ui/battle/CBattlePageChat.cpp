// The battle page's chat bar: collapsed a strip with the chat button, opened a page
// with the private, guild and world views, the input bar, the expression picker and
// the channel buttons.
#include "uikit/SetShown.h"
#include "ui/battle/CBattlePage.h"

#include "CommonFile/CBufFile.h"
#include "uikit/BindWidget.h"
#include "uikit/CFxManager.h"
#include "uikit/FindChild.h"
#include "uikit/KeyboardMove.h"
#include "data/CDictionary.h"
#include "data/LocalTime.h"
#include "engine/CScrollView.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/ChatMarkup.h"
#include "model/Notice.h"
#include "protocol/ChatMessages.h"
#include "protocol/SendWithPayload.h"
#include "ui/battle/InformationBox.h"

#include <string>

namespace {

const char* const CHAT_PAGE = "Panel_1:Image_3";
const char* const FX_NEW_MESSAGE = "liaotianxitong/Fx/xin.csb";
const char* const EXPRESSION_LAYOUT = "liaotianxitong/biaoqingkuang.csb";
constexpr int EXPRESSIONS = 15;
// The chat-button effect's tag on "Button_5".
constexpr int CHAT_BUTTON_FX_TAG = 0;

// The input bar rises above the keyboard.
constexpr float KEYBOARD_Y = 510.0f;
constexpr float KEYBOARD_MOVE_SECONDS = 0.3f;
constexpr float KEYBOARD_EASE_RATE = 3.0f;

} // namespace

// Wires the collapsed strip and the opened chat page. Without the page widget it returns early, so
// the logs, input field and expression frame are left as they were constructed. Without the inner
// views panel the three logs are still bound, but with null widgets.
void CBattlePage::CreateChatBar(CWidget* root)
{
    m_pChatButton = BindButton(
        m_pLowerPanel, "Button_5", [this](CWidget* w) { OnChatSystemPageShow(w); }, EClickSound::Play);

    m_pChatPage = FindChild<CWidget>(root, CHAT_PAGE);
    if (!m_pChatPage)
        return;
    BindButton(
        m_pChatPage, "Button_9", [this](CWidget* w) { OnChatSystemPageHide(w); }, EClickSound::Play);
    BindButton(
        m_pChatPage, "Button_12", [this](CWidget* w) { PrivateChat(w); }, EClickSound::Play);
    BindButton(
        m_pChatPage, "Button_11", [this](CWidget* w) { WorldChat(w); }, EClickSound::Play);
    BindButton(
        m_pChatPage, "Button_10", [this](CWidget* w) { ConsortiaChat(w); }, EClickSound::Play);

    CWidget* views = FindChild<CWidget>(m_pChatPage, "Image_5");
    // The loop index serves as view index and as child tag, both for the tabs and for the scroll
    // views: 0 is private, 1 guild and 2 world, that is channel minus one. The layout's tags must
    // keep that order.
    for (int i = 0; i < CHAT_VIEWS; ++i) {
        if (CWidget* tab = FindChildByTag<CWidget>(m_pChatPage, i)) {
            m_pChatMarkers[i] = dynamic_cast<CWidget*>(tab->GetChildAt(1));
            if (!m_pChatMarkers[i])
                ReportChildMiss(tab, "second child", tab->GetChildAt(1));
        }
        if (m_pChatMarkers[i]) {
            // The effect is started once and stays on the marker. From here on only the marker's
            // visibility is switched, so NewMsgFx has no effect to start for it.
            CFxManager::Inst()->PlayFx(FX_NEW_MESSAGE, m_pChatMarkers[i], -1, nullptr);
            m_pChatMarkers[i]->SetVisible(false);
        }
        CScrollView* view = views ? FindChildByTag<CScrollView>(views, i) : nullptr;
        CTextLabel* line = view ? dynamic_cast<CTextLabel*>(view->GetFirstChild()) : nullptr;
        if (view && !line)
            ReportChildMiss(view, "first child", view->GetFirstChild());
        // The view's first child is the label handed to the log as its line widget, so the layout
        // must keep a text label in that place.
        m_ChatLogs[i].Bind(view, line);
    }

    CWidget* bar = views ? FindChild<CWidget>(views, "Image_4") : nullptr;
    BindButton(
        bar, "Button_8", [this](CWidget* w) { OnShowExpressionFrame(w); }, EClickSound::Play);
    BindButton(
        bar, "Button_7", [this](CWidget* w) { Send(w); }, EClickSound::Play);
    m_pChatInput = bar ? FindChild<CTextField>(bar, "Panel_1:TextField_1") : nullptr;
    if (m_pChatInput)
        m_pChatInput->AddEventListener(
            MakeKeyboardMove(bar, KEYBOARD_Y, KEYBOARD_MOVE_SECONDS, KEYBOARD_EASE_RATE));

    // The member holds its own reference besides the one the scene tree takes when the frame is
    // added to the root.
    m_pExpressionFrame = TRetained<CWidget>(GetRes(EXPRESSION_LAYOUT, nullptr));
    if (m_pExpressionFrame) {
        m_pExpressionFrame->SetVisible(false);
        root->AddChild(m_pExpressionFrame.Get());
        BindButton(
            m_pExpressionFrame.Get(), [this](CWidget* w) { OnHideExpressionFrame(w); }, EClickSound::Play);
        CWidget* icons = FindChild<CWidget>(m_pExpressionFrame.Get(), "Image_1:ScrollView_1");
        // Icon tags run from 1 to 15, and OnSelectExpression writes the tag into the message, so a
        // tag is also the expression's number in the text. A missing icon list ends the loop at
        // once.
        for (int tag = 1; icons && tag <= EXPRESSIONS; ++tag)
            BindButton(
                FindChildByTag<CWidget>(icons, tag), [this](CWidget* w) { OnSelectExpression(w); },
                EClickSound::Play);
    }
}

// Gives null for an index outside 0 to 2. The log stays a member of the page, so the pointer must
// not outlive it.
const CRichTextLog* CBattlePage::GetChatLog(int viewIndex) const
{
    return viewIndex >= 0 && viewIndex < CHAT_VIEWS ? &m_ChatLogs[viewIndex] : nullptr;
}

void CBattlePage::SetChatPlaceHolder(const std::string& text)
{
    if (m_pChatInput)
        m_pChatInput->SetPlaceHolder(text);
}

// The index must be 0 to 2, as the marker array is read without a check; the callers here pass a
// channel constant minus one. A log without a view is skipped.
void CBattlePage::ShowChatView(int viewIndex)
{
    for (int i = 0; i < CHAT_VIEWS; ++i)
        if (CScrollView* view = m_ChatLogs[i].GetView())
            view->SetVisible(i == viewIndex);
    SetShown(m_pChatMarkers[viewIndex], false);
}

void CBattlePage::OnChatSystemPageShow(CWidget*)
{
    // The channel goes back to world, whichever view stays on screen.
    ResetChatChannel();
    // Taking the effect off by its tag also lets NewMsgFx start a fresh one after the page is
    // collapsed again.
    if (m_pChatButton)
        m_pChatButton->RemoveChildByTag(CHAT_BUTTON_FX_TAG);
    // The chat page and the lower panel swap places: opening shows one and hides the other, and
    // OnChatSystemPageHide reverses it.
    SetShown(m_pChatPage, true);
    SetShown(m_pLowerPanel, false);
}

void CBattlePage::OnChatSystemPageHide(CWidget*)
{
    SetShown(m_pChatPage, false);
    SetShown(m_pLowerPanel, true);
}

// Changes only where the next message goes and the input hint, not the visible view. After a
// private talk, closing and reopening the page can still show the private view while Send uses the
// world channel.
void CBattlePage::ResetChatChannel()
{
    m_nChatChannel = CHANNEL_WORLD;
    m_nChatTarget = 0;
    SetChatPlaceHolder(CDictionary::Inst().GetValueByKey("world_chat"));
}

void CBattlePage::WorldChat(CWidget*)
{
    ResetChatChannel();
    ShowChatView(CHANNEL_WORLD - 1);
}

// A player without a guild, or no main player at all, gets a notice, and channel, target, view and
// hint all stay as they were.
void CBattlePage::ConsortiaChat(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    const uint32_t guild = player ? player->GetConsortiaID() : 0;
    if (guild == 0) {
        WriteNotice("no_consortia");
        return;
    }
    // The wire carries the guild id's low byte.
    m_nChatTarget = static_cast<uint8_t>(guild);
    m_nChatChannel = CHANNEL_GUILD;
    ShowChatView(CHANNEL_GUILD - 1);
    SetChatPlaceHolder(CDictionary::Inst().GetValueByKey("consortia_chat"));
}

// The id becomes the target of the next Send, while the name is used only as the input hint.
// Channel, target and view change together here, so a private message goes to the partner last
// picked.
void CBattlePage::SetChatObject(std::string name, unsigned char id)
{
    SetChatPlaceHolder(name);
    m_nChatTarget = id;
    m_nChatChannel = CHANNEL_PRIVATE;
    ShowChatView(CHANNEL_PRIVATE - 1);
}

// Only opens the chooser. The channel and view stay unchanged until a partner is set through
// SetChatObject.
void CBattlePage::PrivateChat(CWidget*)
{
    if (InformationBox* box = InformationBox::Inst())
        box->Show();
}

void CBattlePage::OnShowExpressionFrame(CWidget*)
{
    if (m_pExpressionFrame)
        m_pExpressionFrame->SetVisible(!m_pExpressionFrame->IsVisible());
}

void CBattlePage::OnHideExpressionFrame(CWidget*)
{
    if (m_pExpressionFrame && m_pExpressionFrame->IsVisible())
        m_pExpressionFrame->SetVisible(false);
}

// Appends a marker to the typed text: "hi" and the icon with tag 3 give "hi#3". The length limit
// is not applied here but in Send, and the frame closes after one pick.
void CBattlePage::OnSelectExpression(CWidget* sender)
{
    if (m_pChatInput && sender)
        m_pChatInput->SetString(m_pChatInput->GetString() + "#" + std::to_string(sender->GetTag()));
    OnHideExpressionFrame(sender);
}

// Checks run before anything is built: field present, text not empty, text within the limit,
// player present. Each failure returns with the typed text untouched.
void CBattlePage::Send(CWidget*)
{
    if (!m_pChatInput)
        return;
    const std::string text = m_pChatInput->GetString();
    if (text.empty()) {
        WriteNotice("input_emputy");
        return;
    }
    // The field keeps the text, so the player can shorten it.
    if (text.size() > MAX_CHAT_TEXT) {
        WriteNotice("chat_text_too_long");
        return;
    }
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    const std::string name = player->GetPlayerName();
    CBufFile tail;
    // Name and text are joined without a separator, and the name length in the message marks the
    // split: "Ann" and "hi" give "Annhi" with length 3.
    tail.Write(name + text);
    CC2S_SendTextMsg msg;
    msg.m_nPlayerID = player->GetPlayerID();
    msg.m_nTarget = m_nChatTarget;
    msg.m_nChannel = m_nChatChannel;
    msg.m_nNameLength = static_cast<unsigned char>(name.size());
    msg.m_nWorkID = player->GetWorkID();
    msg.m_nLevel = player->GetLevel();
    if (!SendWithPayload(*player, msg, tail)) {
        WriteNotice("chat_text_too_long");
        return;
    }
    // World lines come back from the server like everyone else's.
    if (m_nChatChannel != CHANNEL_WORLD)
        ShowContext(BuildChatLine(m_nChatChannel, GetLocalTime(), name, text), m_nChatChannel);
    // Reached only after a successful send, so a refused message stays in the field for another
    // try.
    m_pChatInput->SetString("");
}

void CBattlePage::ShowContext(const std::string& line, int channel)
{
    if (channel < CHANNEL_PRIVATE || channel > CHANNEL_WORLD)
        return;
    // Counted after the channel check, so a line for an unknown channel leaves the counter alone.
    // Channel 3 lands in log 2.
    ++m_nChatLinesGiven;
    m_ChatLogs[channel - 1].Add(line.c_str());
}

// Gives two separate signals: an effect on the chat button while the page is collapsed, and the
// marker on the channel's own tab. An index outside the views is ignored.
void CBattlePage::NewMsgFx(int viewIndex)
{
    if (viewIndex < 0 || viewIndex >= CHAT_VIEWS)
        return;
    const bool collapsed = !m_pChatPage || !m_pChatPage->IsVisible();
    // The tag lookup keeps effects from piling up: the first unread line starts one, and later
    // lines find it until the page is opened.
    if (collapsed && m_pChatButton && !m_pChatButton->GetChildByTag(CHAT_BUTTON_FX_TAG)) {
        if (CSceneNode* fx = CFxManager::Inst()->PlayFx(FX_NEW_MESSAGE, m_pChatButton, -1, nullptr))
            fx->SetTag(CHAT_BUTTON_FX_TAG);
    }
    CWidget* marker = m_pChatMarkers[viewIndex];
    if (!marker)
        return;
    // The guild marker shows even over the guild view; the others only for a hidden view.
    const CScrollView* view = m_ChatLogs[viewIndex].GetView();
    // A channel whose log has no view counts as hidden, so its marker is shown.
    if (viewIndex == CHANNEL_GUILD - 1 || !view || !view->IsVisible())
        marker->SetVisible(true);
}
