#pragma once
// The dialog that buys more equipment-bag slots. The price and the limit are the
// server's; the dialog's texts about them are its layout's. Built by the inventory page
// on its root, hidden until the page shows it.
#include "uikit/CUIFrame.h"

class CSceneNode;
class CWidget;
class ILoadContext;

class CExtendInventoryPanel : public CUIFrame
{
public:
    CExtendInventoryPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void OnOK(CWidget* sender);
    void OnCancel(CWidget* sender);
};
