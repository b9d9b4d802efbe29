#pragma once
// Binding a screen's widgets to its handlers by path (see FindChild, which reports a
// missing widget or one of another kind): each returns the widget, or null with
// nothing bound. A second binding of a widget replaces the first.
//
// EClickSound::Play plays the buttons' click sound (PlayClickSound) right before the
// handler, every time the handler runs; a touch handler hears it for every phase.
#include "engine/CCheckBox.h"
#include "engine/CWidget.h"

#include <cstdint>

class CPropIcon;
class CSceneNode;

enum class EClickSound
{
    None,
    Play,
};

// A click: a touch that began and ended on the widget (any widget, a button mostly).
CWidget* BindButton(CSceneNode* root, const char* path, CWidget::ClickListener handler,
    EClickSound sound = EClickSound::None);
// The same for a widget found otherwise (by tag, by position); nothing for null.
CWidget* BindButton(CWidget* button, CWidget::ClickListener handler, EClickSound sound = EClickSound::None);
// A check box's new state, after the tap flipped it.
CCheckBox* BindCheckBox(CSceneNode* root, const char* path, CCheckBox::EventListener handler,
    EClickSound sound = EClickSound::None);
// The same for a check box found otherwise; nothing for null.
CCheckBox* BindCheckBox(
    CCheckBox* box, CCheckBox::EventListener handler, EClickSound sound = EClickSound::None);
// A slot that shows an item icon (made here with CPropIcon's display options): a click
// on the slot, or on the icon drawn over it, runs the handler with the slot as sender.
// Null, with nothing made, for a null slot.
CPropIcon* BindIconSlot(
    CWidget* slot, uint32_t options, CWidget::ClickListener handler, EClickSound sound = EClickSound::None);
// Every phase of a touch on the widget.
CWidget* BindTouch(CSceneNode* root, const char* path, CWidget::TouchListener handler,
    EClickSound sound = EClickSound::None);
// The same for a widget found otherwise; nothing for null.
CWidget* BindTouch(CWidget* widget, CWidget::TouchListener handler, EClickSound sound = EClickSound::None);
