#pragma once
// The home page's new-mail prompt, installed while the page exists: told when a mail
// newer than any seen before arrives.
#include "CommonFile/TInstalled.h"

class IMailPromptView : public TInstalled<IMailPromptView>
{
public:
    virtual void RefreshMailPrompt(bool shown) = 0;

protected:
    IMailPromptView() = default;
    ~IMailPromptView() = default;
};
