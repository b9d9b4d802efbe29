#include "CommonFile/CCoroutine.h"

#include <boost/context/fixedsize_stack.hpp>

#include <algorithm>
#include <utility>

namespace ctx = boost::context;

namespace {

// Hands the library a stack taken from its fixed-size allocator beforehand, so
// that the sanitizers can be told where it lies before the library switches
// onto it.
class CGivenStack
{
public:
    explicit CGivenStack(const ctx::stack_context& stack)
        : m_Stack(stack)
    {
    }

    ctx::stack_context allocate() { return m_Stack; }
    void deallocate(ctx::stack_context& stack) noexcept { ctx::fixedsize_stack(stack.size).deallocate(stack); }

private:
    ctx::stack_context m_Stack;
};

} // namespace

ICoroutine* ICoroutine::CreateCoroutine(unsigned stackSize)
{
    return new CCoroutine(stackSize);
}

CCoroutine::CCoroutine(uint32_t stackSize)
    : ICoroutine(stackSize)
{
}

CCoroutine::~CCoroutine()
{
    if (m_Coroutine) {
        // Destroying the fiber switches in to unwind the body.
        m_Fiber.EnterFromResumer();
        {
            ctx::fiber abandoned = std::move(m_Coroutine);
        }
        m_Fiber.BackInResumer();
    }
}

void CCoroutine::Create(unsigned (*fn)(void*), void* arg)
{
    if (m_State != STATE_IDLE)
        return;
    m_Func = fn;
    m_Arg = arg;

    // The allocator checks its bounds only in debug builds; a size outside them
    // would give a stack too small to switch onto.
    using TTraits = ctx::stack_traits;
    std::size_t size = std::max<std::size_t>(m_StackSize, TTraits::minimum_size());
    if (!TTraits::is_unbounded())
        size = std::min(size, TTraits::maximum_size());
    const ctx::stack_context stack = ctx::fixedsize_stack(size).allocate();
    // The earlier body's stack went with its end.
    m_Fiber.Begin(static_cast<char*>(stack.sp) - stack.size, stack.size);

    m_Fiber.EnterToPrepare();
    m_Coroutine = ctx::fiber(std::allocator_arg, CGivenStack(stack),
        [this](ctx::fiber&& resumer) { return Body(std::move(resumer)); });
    m_Fiber.BackFromPrepare();
    // Into the body, which parks at once: so every later switch, the unwinding of
    // an abandoned body included, starts and ends in this class's code.
    m_Fiber.EnterFromResumer();
    m_Coroutine = std::move(m_Coroutine).resume();
    m_Fiber.BackInResumer();
    m_State = STATE_SUSPENDED;
}

ctx::fiber CCoroutine::Body(ctx::fiber&& resumer)
{
    m_Fiber.EnteredCoroutine();
    m_Resumer = std::move(resumer);
    try {
        // Parked until the first Resume, so Create runs nothing of fn.
        SwitchToResumer();
        m_Value = m_Func(m_Arg);
    } catch (const ctx::detail::forced_unwind&) {
        // The library unwinding an abandoned body: it must reach the library.
        m_Fiber.LeaveToResumer(true);
        throw;
    } catch (...) {
        m_Error = std::current_exception();
    }
    m_State = STATE_IDLE;
    m_Fiber.LeaveToResumer(true);
    return std::move(m_Resumer);
}
