#pragma once

#include "uikit/TScreenFrame.h"

class CSceneNode;
class CTextField;
class CWidget;

// The login screen: account and password fields (the password masked), the login
// button, and the SDK login it asks for when shown. Its buttons play no click sound.
class CLoginPanel : public TScreenFrame<CLoginPanel>
{
public:
    static constexpr float KEYBOARD_Y = 950.0f;
    static constexpr float KEYBOARD_MOVE_SECONDS = 0.3f;
    static constexpr size_t SDK_ACCOUNT_MAX_LENGTH = 50;

    CLoginPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    // Shows the panel and asks the Java side for the SDK login.
    void OnShow();
    // The SDK's result: second into the account field, first into the password field.
    void OnSdkLogin(const char* first, const char* second, unsigned short supplier);
    void OnLogin(CWidget* sender);

private:
    unsigned short m_nSdkSupplier = 0;
    CWidget* m_pInput = nullptr;
    CTextField* m_pAccount = nullptr;
    CTextField* m_pPassword = nullptr;
    float m_fInputY = 0.0f;
};
