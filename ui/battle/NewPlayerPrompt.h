#pragma once

#include "uikit/CUIFrame.h"

#include <cstdint>

class CRichTextFormatter;
class CTextLabel;
class CWidget;

// The new-player guide dialog: a header, a caption, a marked-up body and a close
// button, filled with one of eleven prompt kinds. Closing kinds 0, 1 and 10 leads to
// the guide's next step. No singleton: each screen that guides keeps its own.
class NewPlayerPrompt : public CUIFrame
{
public:
    static constexpr uint8_t KIND_WELCOME = 0;
    static constexpr uint8_t KIND_BATTLE = 1;
    static constexpr uint8_t KIND_MAP = 10;

    // Adopts widget, a clone of the prompt layout.
    NewPlayerPrompt(ILoadContext* ctx, CWidget* widget);

    void OnCreated() override;
    // Fills the prompt for a kind; callers show it.
    void Refresh(uint8_t kind);
    void OnHide(CWidget* sender);

    uint8_t GetKind() const { return m_nKind; }

private:
    uint8_t m_nKind = 0;
    CTextLabel* m_pTitle = nullptr;
    CTextLabel* m_pCaption = nullptr;
    CTextLabel* m_pBodyLabel = nullptr;
    CWidget* m_pPanel = nullptr;
    CRichTextFormatter* m_pBody = nullptr;
};
