// The coroutine switch every battle pause and every load hop makes: a resume and
// the yield back, against the same round trip on a bare Boost.Context continuation
// with a stack of the same size.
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
    return RunPairs(
        argc, argv, { { "coroutine switch against a bare continuation", coroutine, continuation, 2.0, false } });
}
