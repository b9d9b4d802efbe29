#pragma once

#include "app/uikit/TScreenFrame.h"

class CSceneNode;
class CWidget;

// The reconnect dialog, over everything after a kick-out or a failed connect. Its
// full-screen back takes every touch, so nothing beneath reacts while it is up.
// Lives until the process ends (its root holds it); its buttons play no click sound.
class CReLoginPanel : public TScreenFrame<CReLoginPanel>
{
public:
    CReLoginPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnReLogin(CWidget* sender);
};
