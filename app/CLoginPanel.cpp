/*
 * Runs the login screen, from building its widgets to starting the connection. OnCreated wires the
 * button and fields of a layout that stays hidden; OnShow reveals it and asks the SDK for a login
 * over JNI. OnSdkLogin fills the fields and notes the supplier, and OnLogin, run by the button,
 * hands all three values to the client object. A field may be missing from the layout, so the
 * field pointers are tested before use.
 */
#include "app/CLoginPanel.h"

#include "app/CGame.h"
#include "app/CGameClient.h"
#include "app/JniUtil.h"
#include "uikit/BindWidget.h"
#include "uikit/CFxManager.h"
#include "uikit/FindChild.h"
#include "uikit/KeyboardMove.h"
#include "uikit/SetLabelText.h"
#include "engine/CSoundPlayer.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"

namespace {

const char* const LOGIN_MUSIC = "music/denglu.mp3";

} // namespace

CLoginPanel::CLoginPanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, "dengru/dengru.csb", parent, false);
}

void CLoginPanel::OnCreated()
{
    CSoundPlayer::Inst().PreloadBackgroundMusic(LOGIN_MUSIC);
    CWidget* root = GetNode();
    root->SetVisible(false);

    if (CSceneNode* host = FindChild<CSceneNode>(root, "Panel_1:Panel_1")) {
        CSceneNode* fx = CFxManager::Inst()->PlayFx("dengru/dengrufx.csb", host, -1, nullptr);
        SetLabelText(fx, "Panel_1:Text_1", "Ver 0.6 bate");
    }
    if (CSceneNode* host = FindChild<CSceneNode>(root, "Panel_1:tongdi:Panel_2"))
        CFxManager::Inst()->PlayFx("dengru/dengrulogo.csb", host, -1, nullptr);
    BindButton(root, "Panel_1:Button_2", [this](CWidget* sender) { OnLogin(sender); });

    m_pInput = FindChild<CWidget>(root, "Panel_1:Image_4");
    if (m_pInput) {
        m_fInputY = m_pInput->GetPositionY();
        m_pAccount = FindChild<CTextField>(m_pInput, "TextField_2");
        m_pPassword = FindChild<CTextField>(m_pInput, "TextField_3");
        // Both fields share one listener, which moves their common parent m_pInput, so the two
        // stay together.
        const CTextField::EventListener move = MakeKeyboardMove(m_pInput, KEYBOARD_Y, KEYBOARD_MOVE_SECONDS);
        if (m_pAccount)
            m_pAccount->AddEventListener(move);
        if (m_pPassword) {
            // Never shown as typed, whatever the layout says.
            m_pPassword->SetPasswordEnabled(true);
            m_pPassword->AddEventListener(move);
        }
    }
    // Music starts at creation, while the panel is still hidden, not in OnShow.
    CSoundPlayer::Inst().PlayBackgroundMusic(LOGIN_MUSIC, true);
}

void CLoginPanel::OnShow()
{
    GetNode()->SetVisible(true);
    JniUtil::SdkJniCall("SdkLogin", "()V");
}

// The order is easy to swap: first goes into the password field and second into the account field;
// null becomes an empty text.
void CLoginPanel::OnSdkLogin(const char* first, const char* second, unsigned short supplier)
{
    if (m_pAccount) {
        m_pAccount->SetMaxLengthEnabled(true);
        m_pAccount->SetMaxLength(SDK_ACCOUNT_MAX_LENGTH);
        m_pAccount->SetString(second ? second : "");
    }
    if (m_pPassword)
        m_pPassword->SetString(first ? first : "");
    m_nSdkSupplier = supplier;
}

void CLoginPanel::OnLogin(CWidget*)
{
    const std::string account = m_pAccount ? m_pAccount->GetString() : std::string();
    const std::string password = m_pPassword ? m_pPassword->GetString() : std::string();
    // A missing field counts as empty, so it ends here too and no connection is started.
    if (account.empty() || password.empty()) {
        CGame::Inst()->Log(CHANNEL_NOTICE) << "Please input account or password." << '\n';
        return;
    }
    // Set before Start, which sends the login at once when a connection already exists.
    CGameClient* client = CGameClient::Inst();
    client->SetAccount(account.c_str());
    client->SetPassword(password.c_str());
    client->SetSdkSupplier(m_nSdkSupplier);
    if (m_pAccount)
        m_pAccount->CloseKeyboard();
    if (m_pPassword)
        m_pPassword->CloseKeyboard();
    client->Start();
}
