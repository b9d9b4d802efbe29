#pragma once

#include "uikit/TScreenFrame.h"

#include <string>

class CSceneNode;
class CTextLabel;
class CWidget;

// The reconnect dialog, over everything after a kick-out or a failed connect. Its
// full-screen back takes every touch, so nothing beneath reacts while it is up.
// Lives until the process ends (its root holds it); its buttons play no click sound.
// Its text is the layout's unless a reason was given for this showing.
class CReLoginPanel : public TScreenFrame<CReLoginPanel>
{
public:
    CReLoginPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnSetVisible(bool visible) override;
    void OnReLogin(CWidget* sender);
    // Shows the dialog with this text in place of the layout's.
    void ShowWithReason(const std::string& reason);

private:
    CTextLabel* m_pText = nullptr;
    std::string m_strLayoutText;
};
