// The coroutine switch every battle pause and every load hop makes: a resume and
// the yield back, against the same round trip on a bare Boost.Context continuation
// with a stack of the same size; and, for scale, against a continuation switched
// from inside one function call on each side, which is what a switch costs when it
// sits in a call of its own: after a switch the first return mispredicts, the
// return predictions belonging to the other stack.
#include "CommonFile/ICoroutine.h"
#include "battle/CBattle.h"
#include "bench/PairedRounds.h"

#include <boost/context/continuation.hpp>

#include <memory>

namespace {

unsigned YieldForever(void* arg)
{
    ICoroutine* co = static_cast<ICoroutine*>(arg);
    for (;;)
        co->Yield(1);
    return 0;
}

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
    auto co = std::shared_ptr<ICoroutine>(ICoroutine::CreateCoroutine(CBattle::STACK_SIZE));
    co->Create(&YieldForever, co.get());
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
            { "coroutine switch against a continuation switched through a call on each side", coroutine,
                throughACall, 0, false } });
}
