#pragma once

#include "CommonFile/TimedTrigger.h"

// The client object, for now only its millisecond timing wheel: the screens
// arm their timers on it and the frame loop advances it.
class CGame : public CTimedTrigger<4096>
{
public:
    static CGame* Inst();

    virtual ~CGame() = default;
    // Advances the wheel ms ticks; every trigger that falls due runs inside.
    virtual void Update(unsigned ms);

protected:
    CGame() = default;
};
