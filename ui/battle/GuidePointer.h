#pragma once
// The new-player guide's pointer at the next step: a layout whose button leads on, with
// the guide's animation playing on a panel inside that button. Loaded once into the
// holder, its button bound; every showing puts the same pointer back on the root.
#include "engine/CWidget.h"
#include "engine/TRetained.h"

class CSceneNode;

struct SGuidePointer
{
    const char* Layout;
    // The button's path in the layout, and the animation's panel below the button.
    const char* Button;
    const char* Host;
    // Where the animation's first node is placed in its panel.
    SPoint FxPos;
};

void ShowGuidePointer(TRetained<CSceneNode>& pointer, CWidget* root, const SGuidePointer& guide,
    CWidget::ClickListener onClick);
