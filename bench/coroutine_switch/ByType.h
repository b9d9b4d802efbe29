#pragma once

#include "bench/PairedRounds.h"

// The stack of the battle's and the load context's coroutines.
constexpr unsigned STACK_BYTES = 1 << 20;

// The round trip on a CCoroutine held by its own type, whose calls are direct (the
// class is final): made in a file of its own, so that the interface's side sees none.
SPairSide ByTypeRoundTrip();
