/*
 * Builds the character creation screen and sends the player's choice to the server. OnCreated
 * makes one page, description and picture per profession, then wires the buttons and the page
 * view. The current page index is the only record of the chosen profession: OnSwitchPage shows the
 * texts for it and OnOK sends it. The description panel slides through Update, a one-shot trigger
 * that registers itself again until the target size is reached.
 */
#include "app/CSelectCharPanel.h"

#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "CommonFile/CStringHelper.h"
#include "app/CGame.h"
#include "app/CGameClient.h"
#include "uikit/BindWidget.h"
#include "uikit/CFxManager.h"
#include "uikit/FindChild.h"
#include "uikit/KeyboardMove.h"
#include "data/CFormula.h"
#include "data/SWorkData.h"
#include "engine/CPageView.h"
#include "engine/CPanel.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "connection/CServerConnection.h"

namespace {

// Texts of the profession table: the four labels, the page effect, picture, description.
constexpr int LABEL_TEXTS[4] = { 2, 3, 4, 5 };
constexpr int PAGE_FX_TEXT = 6;
constexpr int PICTURE_TEXT = 9;
constexpr int DESC_TEXT = 11;

// Columns count from 1 and Texts from 0, so column 11 reads Texts[10]. A missing record gives an
// empty text; that text is static because the function returns a reference.
const std::string& WorkText(const SWorkData* data, int column)
{
    static const std::string none;
    return data ? data->Texts[column - 1] : none;
}

// A clone of the layout's template placed at host's anchor point, hidden.
CWidget* AddClone(CSceneNode* host, const std::string& layout, ILoadContext* ctx)
{
    if (!host || layout.empty())
        return nullptr;
    CWidget* clone = CUIFrame::GetRes(layout.c_str(), ctx);
    if (!clone)
        return nullptr;
    host->AddChild(clone);
    clone->SetPosition(host->GetAnchorPointInPoints());
    clone->SetVisible(false);
    return clone;
}

} // namespace

CSelectCharPanel::CSelectCharPanel(ILoadContext* ctx, CSceneNode* parent)
    : m_trgTick(this, &CSelectCharPanel::Update)
{
    CreateFromRes(ctx, "juesexuanze/juesexuanze.csb", parent, false);
}

void CSelectCharPanel::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    m_pPageView = FindChild<CPageView>(root, "Image_9:fanyerongqi");
    CSceneNode* descHost = FindChild<CSceneNode>(root, "Image_9:Image_2:Panel_3_0");
    CSceneNode* pictureHost = FindChild<CSceneNode>(root, "Image_9:Image_3:Image_5:Panel_2");

    // Index i ties together the page, the description and the picture of one profession. Record
    // ids start at 1, so page 0 uses record 1 and page 5 record 6.
    for (int i = 0; i < PROFESSIONS; ++i) {
        const SWorkData* data = CFormula::Inst().GetWorkDataByID(static_cast<unsigned short>(i + 1));
        if (m_pPageView) {
            CPanel* page = new CPanel();
            page->SetContentSize(m_pPageView->GetContentSize());
            // The anchor is centred only while the effect is attached, and is back at the corner
            // before the page joins the view.
            page->SetAnchorPoint({ 0.5f, 0.5f });
            const std::string& fx = WorkText(data, PAGE_FX_TEXT);
            if (!fx.empty())
                CFxManager::Inst()->PlayFx(fx.c_str(), page, -1, m_pLoadContext);
            page->SetAnchorPoint({ 0.0f, 0.0f });
            m_pPageView->AddPage(page);
        }
        m_pDescs[i] = AddClone(descHost, WorkText(data, DESC_TEXT), m_pLoadContext);
        m_pPictures[i] = AddClone(pictureHost, WorkText(data, PICTURE_TEXT), m_pLoadContext);
    }

    m_pDescPanel = FindChild<CWidget>(root, "Image_9:Panel_1:Panel_3");
    m_pLabels[0] = FindChild<CTextLabel>(m_pDescPanel, "Text_6");
    m_pLabels[1] = FindChild<CTextLabel>(root, "Image_9:Image_3:Text_2:Text_2_0");
    m_pLabels[2] = FindChild<CTextLabel>(root, "Image_9:Image_3:Text_2_0:Text_3");
    m_pLabels[3] = FindChild<CTextLabel>(root, "Image_9:Image_3:Text_2_0_0:Text_4");
    // Full size matches m_bOpen, which starts true, so the first press of the button closes the
    // panel.
    if (m_pDescPanel)
        m_pDescPanel->SetSizePercent({ 1.0f, 1.0f });

    m_pName = FindChild<CTextField>(root, "Image_9:Image_3:TextField_1");
    if (CSceneNode* frame = FindChild<CSceneNode>(root, "Image_9"); frame && m_pName)
        m_pName->AddEventListener(MakeKeyboardMove(frame, KEYBOARD_Y, KEYBOARD_MOVE_SECONDS));

    // Fills in the texts for the starting page before any page event arrives. A null sender will
    // do, because the handler reads the page view and not its argument.
    OnSwitchPage(nullptr);

    const struct
    {
        const char* path;
        void (CSelectCharPanel::*handler)(CWidget*);
    } buttons[] = {
        { "Image_9:Button_3", &CSelectCharPanel::OnLeft },
        { "Image_9:Button_3_0", &CSelectCharPanel::OnRight },
        { "Image_9:Image_3:Button_1_0", &CSelectCharPanel::OnRandomName },
        { "Image_9:Button_2", &CSelectCharPanel::OnOK },
        { "Image_9:Panel_1:Button_5", &CSelectCharPanel::OnSwitchDesc },
    };
    // The handler is captured by value because the table is gone once OnCreated returns, while the
    // buttons keep their callbacks.
    for (const auto& b : buttons)
        BindButton(root, b.path, [this, handler = b.handler](CWidget* sender) { (this->*handler)(sender); });
    if (m_pPageView)
        m_pPageView->AddEventListener([this](CPageView* view, EPageViewEvent) { OnSwitchPage(view); });
}

void CSelectCharPanel::OnLeft(CWidget*)
{
    // On page 0 nothing happens, so the subtraction never goes below the first page.
    if (m_pPageView && m_pPageView->GetCurrentPageIndex() >= 1)
        m_pPageView->ScrollToPage(m_pPageView->GetCurrentPageIndex() - 1);
}

void CSelectCharPanel::OnRight(CWidget*)
{
    // Page 4 is the last one that may move on, to page 5, the sixth profession. This limit has to
    // change together with PROFESSIONS.
    if (m_pPageView && m_pPageView->GetCurrentPageIndex() <= 4)
        m_pPageView->ScrollToPage(m_pPageView->GetCurrentPageIndex() + 1);
}

void CSelectCharPanel::OnRandomName(CWidget*) { }

void CSelectCharPanel::OnSwitchPage(CWidget*)
{
    // Without a page view the first profession counts as chosen. An index past the last profession
    // leaves the screen as it was.
    const size_t current = m_pPageView ? m_pPageView->GetCurrentPageIndex() : 0;
    if (current >= static_cast<size_t>(PROFESSIONS))
        return;
    for (int i = 0; i < PROFESSIONS; ++i) {
        SetShown(m_pDescs[i], static_cast<size_t>(i) == current);
        SetShown(m_pPictures[i], static_cast<size_t>(i) == current);
    }
    const SWorkData* data = CFormula::Inst().GetWorkDataByID(static_cast<unsigned short>(current + 1));
    for (int i = 0; i < 4; ++i)
        SetLabelText(m_pLabels[i], WorkText(data, LABEL_TEXTS[i]));
}

void CSelectCharPanel::OnOK(CWidget*)
{
    // Without a connection nothing is sent and the keyboard is not closed.
    CServerConnection* conn = CGameClient::Inst()->GetConn();
    if (!conn)
        return;
    const std::string name = m_pName ? m_pName->GetString() : std::string();
    // The request counts professions from 1: page 2 is sent as 3.
    const size_t page = m_pPageView ? m_pPageView->GetCurrentPageIndex() : 0;
    // Cut whole characters only: the stored name never ends in half a character.
    conn->CreateCharacter(
        CStringHelper::CutUtf8(name, NAME_MAX_BYTES).c_str(), static_cast<unsigned char>(page + 1));
    if (m_pName)
        m_pName->CloseKeyboard();
}

void CSelectCharPanel::OnSwitchDesc(CWidget*)
{
    // Only the direction flips here. Update starts from the panel's present size, so a press in
    // mid-slide turns it round from where it is.
    m_bOpen = !m_bOpen;
    CGame::Inst()->Register(TICK_MS, &m_trgTick);
}

void CSelectCharPanel::Update()
{
    if (!m_pDescPanel)
        return;
    // Both axes always get the same value, so x stands for the whole size.
    float s = m_pDescPanel->GetSizePercent().x;
    const float target = m_bOpen ? 1.0f : 0.0f;
    // Equality lands here too and ends at once through the clamp. Opening from 0, fifteen steps of
    // 0.066 reach about 0.99 and the sixteenth is clamped to 1, roughly half a second at 33 ms a
    // tick.
    if (target >= s) {
        s = s + SLIDE_STEP;
        if (s >= target)
            s = target;
        else
            CGame::Inst()->Register(TICK_MS, &m_trgTick);
    } else {
        // Closing mirrors this: from 1, fifteen steps leave about 0.01 and the sixteenth is
        // clamped to 0, after which no further tick is registered.
        s = s - SLIDE_STEP;
        if (s <= target)
            s = target;
        else
            CGame::Inst()->Register(TICK_MS, &m_trgTick);
    }
    m_pDescPanel->SetSizePercent({ s, s });
}
