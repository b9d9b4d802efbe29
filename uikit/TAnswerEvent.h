#pragma once
// A server answer's own event, by which a handler refreshes the screen that shows the
// answer without knowing that screen: the handler tells it once the answer is applied to
// the model, and the screen follows it while it lives. One event for each answer record;
// the answer is the followers' data.
#include "CommonFile/CEventTrigger.h"
#include "CommonFile/TriggerData.h"

template <class T> class TAnswerEvent
{
public:
    // Moves the trigger onto this answer's event.
    static void Follow(CTrigger* trigger) { Bus().Register(0, trigger); }
    static void Tell(const T& answer) { Bus().Trigger(0, ToTriggerData(&answer)); }

private:
    static CEventTrigger<1>& Bus()
    {
        static CEventTrigger<1> s_Bus;
        return s_Bus;
    }
};
