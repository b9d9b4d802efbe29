/*
 * Times the resume and yield round trip of a CCoroutine: each Resume lets an endless body run to
 * its next Yield, and the summed results end in a volatile sink.
 */
#include "bench/coroutine_switch/ByType.h"

#include "CommonFile/CCoroutine.h"

#include <memory>

namespace {

unsigned YieldForever(void* arg)
{
    CCoroutine* co = static_cast<CCoroutine*>(arg);
    for (;;)
        co->Yield(1);
    return 0;
}

volatile unsigned g_Sink;

} // namespace

SPairSide ByTypeRoundTrip()
{
    auto co = std::make_shared<CCoroutine>(STACK_BYTES);
    co->Create(&YieldForever, co.get());
    return { "CCoroutine round trip", [co](int64_t n) {
                unsigned sum = 0;
                for (int64_t i = 0; i < n; ++i)
                    sum += co->Resume();
                g_Sink = sum;
            } };
}
