#pragma once

#include "CommonFile/CTrigger.h"

// A dispatch's place in a list: a disabled node built on the dispatcher's stack
// and walked through the list with Shift_Trigger. Triggers behind it may be
// unlinked, re-registered or destroyed freely. Should a Run throw, the base
// destructor unlinks the cursor during unwinding, so no dead stack node is left
// in the list.
class CTriggerCursor final : public CTrigger
{
public:
    CTriggerCursor()
        : CTrigger(0)
    {
    }

    // Never called: dispatch skips disabled nodes.
    void Run(void*) override { }
};
