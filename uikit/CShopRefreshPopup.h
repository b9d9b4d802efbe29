#pragma once
// The paid refresh confirmation of a shop (the arena shop, the guild shop): the cost,
// a confirm button bound to that cost when the pop-up is shown, and two buttons that
// close it; all three with the click sound. Built once by its page and shown again for
// every later refresh; the page's answer handler hides it.
#include "uikit/CUIFrame.h"

#include <cstdint>
#include <functional>

class CSceneNode;
class CWidget;

class CShopRefreshPopup : public CUIFrame
{
public:
    static constexpr const char* LAYOUT = "jingjichang/shuaxindaoju.csb";

    using CloseHandler = std::function<void(CWidget*)>;
    using ConfirmHandler = std::function<void(CWidget*, uint32_t)>;

    // Added hidden to parent, its close and cancel buttons bound to onClose and the
    // cost line's spare text (named by the page, which does not use it) hidden; null,
    // with a log line, when the layout is missing.
    static CShopRefreshPopup* Create(CSceneNode* parent, const char* spareText, CloseHandler onClose);

    void OnCreated() override { }

    // Shown with the cost; the confirm button calls onConfirm with this cost, whatever
    // the page's count does before it is pressed.
    void Show(uint32_t cost, ConfirmHandler onConfirm);
    bool IsShown() const;
    void Hide();

private:
    CShopRefreshPopup() = default;
};
