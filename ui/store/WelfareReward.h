#pragma once
// One reward slot of a welfare row, drawn on its button: an id of 1 to 1000 is that
// item template with the count as its stack; an id above 1000 is a condition that
// picks one equipment for the main player (no count shown). Id 0, and a reward whose
// template is missing, hide the button.
#include "uikit/CPropIcon.h"

#include <cstdint>

class CWidget;

enum class EWelfareReward
{
    NONE, // the slot is hidden
    ITEM,
    EQUIPMENT,
};

// A new icon on the slot each time; the slot's earlier icon goes with it.
EWelfareReward ShowWelfareReward(CWidget* slot, uint16_t id, uint16_t count, CPropIcon::Callback onClick);
