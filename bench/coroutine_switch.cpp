// The coroutine switch every battle pause and every load hop makes: a resume and the
// yield back, measured through an ICoroutine from the factory, as the battle and the
// load context hold it. This file sees only the interface, so no call can be
// devirtualised or inlined: what it measures is the interface's own path. Against the
// same round trip on a bare Boost.Context fiber with a stack of the same size. Beside
// them, the round trip on a CCoroutine held by its own type (by_type.cpp), and, for
// scale, a bare fiber switched from inside one function call on each side: after a
// switch the first return mispredicts, the return predictions belonging to the other
// stack.
//
// CCoroutine stands on Boost.Coroutine's pull and push pair, whose switch is a call
// into the library that keeps the pair's flags and parameters around its own context
// jump: several times a bare fiber's round trip, through the interface or by type, so
// the goals here are out of reach on that library. They stay, to show the distance.
#include "CommonFile/ICoroutine.h"
#include "bench/PairedRounds.h"
#include "bench/coroutine_switch/ByType.h"

#include <boost/context/fiber.hpp>
#include <boost/context/fixedsize_stack.hpp>

#include <memory>

namespace {

namespace ctx = boost::context;

unsigned YieldForever(void* arg)
{
    ICoroutine* co = static_cast<ICoroutine*>(arg);
    for (;;)
        co->Yield(1);
    return 0;
}

volatile unsigned g_Sink;

// The fiber each side switches to, for the round trip through a call.
ctx::fiber* g_pBody;
ctx::fiber* g_pResumer;

__attribute__((noinline)) void ResumeThroughACall()
{
    *g_pBody = std::move(*g_pBody).resume();
}

__attribute__((noinline)) void YieldThroughACall()
{
    *g_pResumer = std::move(*g_pResumer).resume();
}

// A fiber that switches back at once, forever.
std::shared_ptr<ctx::fiber> BareFiber()
{
    auto fiber = std::make_shared<ctx::fiber>(
        std::allocator_arg, ctx::fixedsize_stack(STACK_BYTES), [](ctx::fiber&& sink) {
            for (;;)
                sink = std::move(sink).resume();
            return std::move(sink);
        });
    // Into the body once, so that every measured switch is a round trip of the loop.
    *fiber = std::move(*fiber).resume();
    return fiber;
}

} // namespace

int main(int argc, char** argv)
{
    std::shared_ptr<ICoroutine> co(ICoroutine::CreateCoroutine(STACK_BYTES));
    co->Create(&YieldForever, co.get());
    const SPairSide throughTheInterface { "ICoroutine round trip", [co](int64_t n) {
                                             ICoroutine* c = co.get();
                                             unsigned sum = 0;
                                             for (int64_t i = 0; i < n; ++i)
                                                 sum += c->Resume();
                                             g_Sink = sum;
                                         } };
    auto bare = BareFiber();
    const SPairSide fiber { "fiber round trip", [bare](int64_t n) {
                               for (int64_t i = 0; i < n; ++i)
                                   *bare = std::move(*bare).resume();
                           } };
    auto body = std::make_shared<ctx::fiber>();
    auto resumer = std::make_shared<ctx::fiber>();
    g_pBody = body.get();
    g_pResumer = resumer.get();
    *body = ctx::fiber(std::allocator_arg, ctx::fixedsize_stack(STACK_BYTES), [](ctx::fiber&& from) {
        *g_pResumer = std::move(from);
        for (;;)
            YieldThroughACall();
        return std::move(*g_pResumer);
    });
    ResumeThroughACall();
    const SPairSide throughACall { "fiber round trip through a call", [body, resumer](int64_t n) {
                                      for (int64_t i = 0; i < n; ++i)
                                          ResumeThroughACall();
                                  } };
    return RunPairs(argc, argv,
        { { "coroutine switch through the interface against a bare fiber", throughTheInterface, fiber, 1.5, false },
            { "coroutine switch by its own type against a bare fiber", ByTypeRoundTrip(), fiber, 2.0, false },
            { "fiber switched through a call on each side against a bare fiber", throughACall, fiber, 0, false } });
}
