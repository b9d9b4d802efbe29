// The coroutine switch every battle pause and every load hop makes: a resume and
// the yield back on a CCoroutine held by its own type, as the battle and the load
// context hold it, against the same round trip on a bare Boost.Context continuation
// with a stack of the same size. For scale: the round trip through an ICoroutine
// pointer the compiler cannot follow (it may still guess the one implementation and
// inline it behind a check of the virtual table, as GCC does), and a continuation
// switched from inside one function call on each side, which is what a switch costs
// when it sits in a call of its own: after a switch the first return mispredicts,
// the return predictions belonging to the other stack.
#include "CommonFile/CCoroutine.h"
#include "battle/CBattle.h"
#include "bench/PairedRounds.h"

#include <boost/context/continuation.hpp>

#include <memory>

namespace {

unsigned YieldForever(void* arg)
{
    CCoroutine* co = static_cast<CCoroutine*>(arg);
    for (;;)
        co->Yield(1);
    return 0;
}

// The same through the interface, from a pointer the compiler cannot see through.
unsigned YieldForeverThroughTheInterface(void* arg)
{
    ICoroutine* co = static_cast<ICoroutine*>(arg);
    for (;;)
        co->Yield(1);
    return 0;
}

ICoroutine* volatile g_pInterface;

volatile unsigned g_Sink;

// The continuation each side switches to, for the wrapped round trip.
boost::context::continuation* g_pBody;
boost::context::continuation* g_pResumer;

__attribute__((noinline)) void ResumeThroughACall()
{
    *g_pBody = g_pBody->resume();
}

__attribute__((noinline)) void YieldThroughACall()
{
    *g_pResumer = g_pResumer->resume();
}

} // namespace

int main(int argc, char** argv)
{
    namespace ctx = boost::context;
    auto co = std::make_shared<CCoroutine>(CBattle::STACK_SIZE);
    co->Create(&YieldForever, co.get());
    auto held = std::shared_ptr<ICoroutine>(ICoroutine::CreateCoroutine(CBattle::STACK_SIZE));
    g_pInterface = held.get();
    held->Create(&YieldForeverThroughTheInterface, g_pInterface);
    auto bare = std::make_shared<ctx::continuation>(ctx::callcc(
        std::allocator_arg, ctx::fixedsize_stack(CBattle::STACK_SIZE), [](ctx::continuation&& sink) {
            for (;;)
                sink = sink.resume();
            return std::move(sink);
        }));
    auto wrapped = std::make_shared<ctx::continuation>();
    auto wrappedResumer = std::make_shared<ctx::continuation>();
    g_pBody = wrapped.get();
    g_pResumer = wrappedResumer.get();
    *wrapped = ctx::callcc(
        std::allocator_arg, ctx::fixedsize_stack(CBattle::STACK_SIZE), [](ctx::continuation&& resumer) {
            *g_pResumer = std::move(resumer);
            for (;;)
                YieldThroughACall();
            return std::move(*g_pResumer);
        });
    const SPairSide coroutine { "CCoroutine round trip", [co](int64_t n) {
                                   unsigned sum = 0;
                                   for (int64_t i = 0; i < n; ++i)
                                       sum += co->Resume();
                                   g_Sink = sum;
                               } };
    const SPairSide throughTheInterface { "ICoroutine round trip", [held](int64_t n) {
                                             unsigned sum = 0;
                                             for (int64_t i = 0; i < n; ++i)
                                                 sum += g_pInterface->Resume();
                                             g_Sink = sum;
                                         } };
    const SPairSide continuation { "continuation round trip", [bare](int64_t n) {
                                      for (int64_t i = 0; i < n; ++i)
                                          *bare = bare->resume();
                                  } };
    const SPairSide throughACall { "continuation round trip through a call", [wrapped](int64_t n) {
                                      for (int64_t i = 0; i < n; ++i)
                                          ResumeThroughACall();
                                  } };
    return RunPairs(argc, argv,
        { { "coroutine switch against a bare continuation", coroutine, continuation, 2.0, false },
            { "coroutine switch through the interface against a bare continuation", throughTheInterface,
                continuation, 0, false },
            { "coroutine switch against a continuation switched through a call on each side", coroutine,
                throughACall, 0, false } });
}
