/*
 * Builds the confirmation panel once, hidden, and reuses it: Create binds the two closing buttons,
 * while Show rewrites the cost and binds the confirm button each time. Pressing a button only
 * calls the page's handler; the panel stays up until Hide is called.
 */
#include "uikit/CShopRefreshPopup.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelNumber.h"
#include "engine/CLogger.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"

#include <string>
#include <utility>

CShopRefreshPopup* CShopRefreshPopup::Create(CSceneNode* parent, const char* spareText, CloseHandler onClose)
{
    TRetained<CWidget> panel(CUIFrame::GetRes(LAYOUT, nullptr));
    // A null parent ends here too, with the same log line, before any frame is made.
    if (!panel || !parent) {
        CLogger::Inst().Print("shop refresh pop-up not built: %s", LAYOUT);
        return nullptr;
    }
    panel->SetVisible(false);
    parent->AddChild(panel.Get());
    auto* popup = new CShopRefreshPopup();
    popup->CreateFromExistWidget(nullptr, panel.Get());
    BindButton(panel.Get(), "Image_9:Button_3", onClose, EClickSound::Play);
    // The handler is moved only here, at its last use; moving it into the first button could leave
    // this one without a handler.
    BindButton(panel.Get(), "Image_9:Image_4:Button_1", std::move(onClose), EClickSound::Play);
    const std::string spare = std::string("Image_9:Image_4:Image_1:") + spareText;
    if (CWidget* text = FindChild<CWidget>(panel.Get(), spare.c_str()))
        text->SetVisible(false);
    return popup;
}

void CShopRefreshPopup::Show(uint32_t cost, ConfirmHandler onConfirm)
{
    CWidget* panel = GetNode();
    SetLabelNumber(FindChild<CTextLabel>(panel, "Image_9:Image_4:Image_1:Text_1_0"), cost);
    BindButton(
        panel, "Image_9:Image_4:Button_2",
        [onConfirm = std::move(onConfirm), cost](CWidget* sender) { onConfirm(sender, cost); },
        EClickSound::Play);
    panel->SetVisible(true);
}

bool CShopRefreshPopup::IsShown() const
{
    return GetNode() && GetNode()->IsVisible();
}

void CShopRefreshPopup::Hide()
{
    if (CWidget* panel = GetNode())
        panel->SetVisible(false);
}
