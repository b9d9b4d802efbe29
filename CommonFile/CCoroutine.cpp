#include "CommonFile/CCoroutine.h"

#include <boost/context/fixedsize_stack.hpp>

#include <algorithm>
#include <utility>

namespace ctx = boost::context;

namespace {

// Thrown into an abandoned body to unwind its stack; caught only by Body.
struct SAbandoned
{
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
    if (m_bStarted && m_State == STATE_SUSPENDED) {
        m_State = STATE_RUNNING;
        m_Fiber.EnterFromResumer();
        m_Body = ctx::detail::ontop_fcontext(m_Body, this, &CCoroutine::Unwind).fctx;
        m_Fiber.BackInResumer();
        // A body that caught the unwinding and yielded again cannot be ended.
        if (m_State != STATE_IDLE)
            std::terminate();
    }
    ReleaseStack();
}

void CCoroutine::ReleaseStack()
{
    if (!m_Stack.sp)
        return;
    ctx::fixedsize_stack(m_Stack.size).deallocate(m_Stack);
    m_Stack = {};
    m_Fiber.End();
}

void CCoroutine::Create(unsigned (*fn)(void*), void* arg)
{
    if (m_State != STATE_IDLE)
        return;
    // The earlier run has ended: nothing is left on its stack.
    ReleaseStack();
    m_Func = fn;
    m_Arg = arg;
    m_bStarted = false;

    // The allocator checks its bounds only in debug builds; a size outside them
    // would give a stack too small to switch onto.
    using TTraits = ctx::stack_traits;
    std::size_t size = std::max<std::size_t>(m_StackSize, TTraits::minimum_size());
    if (!TTraits::is_unbounded())
        size = std::min(size, TTraits::maximum_size());
    m_Stack = ctx::fixedsize_stack(size).allocate();
    m_Fiber.Begin(static_cast<char*>(m_Stack.sp) - m_Stack.size, m_Stack.size);

    m_Body = ctx::detail::make_fcontext(m_Stack.sp, m_Stack.size, &CCoroutine::Body);
    m_State = STATE_SUSPENDED;
}

void CCoroutine::PassErrorOn()
{
    std::rethrow_exception(std::exchange(m_Error, nullptr));
}

void CCoroutine::Body(ctx::detail::transfer_t from)
{
    CCoroutine* co = static_cast<CCoroutine*>(from.data);
    co->m_Resumer = from.fctx;
    co->m_Fiber.EnteredCoroutine();
    co->m_bStarted = true;
    try {
        co->m_Value = co->m_Func(co->m_Arg);
    } catch (const SAbandoned&) {
        co->m_Value = 0;
    } catch (...) {
        co->m_Error = std::current_exception();
        co->m_Value = 0;
    }
    co->m_State = STATE_IDLE;
    co->m_Fiber.LeaveToResumer(true);
    // This stack is left for good; the resumer frees it.
    ctx::detail::jump_fcontext(co->m_Resumer, nullptr);
    __builtin_unreachable();
}

ctx::detail::transfer_t CCoroutine::Unwind(ctx::detail::transfer_t from)
{
    CCoroutine* co = static_cast<CCoroutine*>(from.data);
    co->m_Resumer = from.fctx;
    co->m_Fiber.EnteredCoroutine();
    throw SAbandoned {};
}
