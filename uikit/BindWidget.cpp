/*
 * Attaches handlers to widgets, optionally wrapped so that the click sound comes first. The
 * overloads taking a path look the widget up and hand over to the ones taking a pointer, where a
 * null from a failed lookup is skipped and returned.
 */
#include "uikit/BindWidget.h"

#include "uikit/CPropIcon.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"

#include <utility>

namespace {

// The handler, after the click sound when asked for.
template <typename... Args>
std::function<void(Args...)> WithSound(std::function<void(Args...)> handler, EClickSound sound)
{
    // Without sound an empty handler stays empty; with sound the wrapper is a callable in its own
    // right, so an empty handler still clicks.
    if (sound == EClickSound::None)
        return handler;
    return [handler = std::move(handler)](Args... args) {
        PlayClickSound();
        if (handler)
            handler(args...);
    };
}

} // namespace

CWidget* BindButton(CSceneNode* root, const char* path, CWidget::ClickListener handler, EClickSound sound)
{
    return BindButton(FindChild<CWidget>(root, path), std::move(handler), sound);
}

CWidget* BindButton(CWidget* button, CWidget::ClickListener handler, EClickSound sound)
{
    if (button)
        button->AddClickEventListener(WithSound(std::move(handler), sound));
    return button;
}

CCheckBox* BindCheckBox(
    CSceneNode* root, const char* path, CCheckBox::EventListener handler, EClickSound sound)
{
    return BindCheckBox(FindChild<CCheckBox>(root, path), std::move(handler), sound);
}

CCheckBox* BindCheckBox(CCheckBox* box, CCheckBox::EventListener handler, EClickSound sound)
{
    if (box)
        box->AddEventListener(WithSound(std::move(handler), sound));
    return box;
}

CPropIcon* BindIconSlot(CWidget* slot, uint32_t options, CWidget::ClickListener handler, EClickSound sound)
{
    if (!slot)
        return nullptr;
    // Wrapped once and then shared by the slot and its icon, so a click on either gives the same
    // sound and the same sender.
    CWidget::ClickListener bound = WithSound(std::move(handler), sound);
    slot->AddClickEventListener(bound);
    return new CPropIcon(
        slot,
        [slot, bound](CPropIcon*) {
            // With EClickSound::None an empty handler arrives here unwrapped, and calling an empty
            // std::function throws.
            if (bound)
                bound(slot);
        },
        options);
}

CWidget* BindTouch(CSceneNode* root, const char* path, CWidget::TouchListener handler, EClickSound sound)
{
    return BindTouch(FindChild<CWidget>(root, path), std::move(handler), sound);
}

CWidget* BindTouch(CWidget* widget, CWidget::TouchListener handler, EClickSound sound)
{
    if (widget)
        widget->AddTouchEventListener(WithSound(std::move(handler), sound));
    return widget;
}
