#pragma once

#include "CommonFile/CSanitizerFiber.h"
#include "CommonFile/ICoroutine.h"

#include <boost/context/detail/fcontext.hpp>
#include <boost/context/stack_context.hpp>

#include <exception>

// ICoroutine on Boost.Context's lowest layer: a stack from its fixed-size allocator
// and its context jump, one jump a resume and one a yield, with nothing of the
// library's fiber object (its move-only handles and unwinding records) on the path.
// Final, and the jumps are inline here, so a caller holding a CCoroutine switches
// in its own frame. A call through the interface returns after its jump, on the
// other stack; the library's jump leaves by an indirect jump, so the return
// predictions the processor holds then are the other stack's and that return is
// mispredicted, once each way. That, not the virtual call, is the interface's cost.
class CCoroutine final : public ICoroutine
{
public:
    explicit CCoroutine(uint32_t stackSize);
    // Abandons an unfinished body: its stack is unwound.
    ~CCoroutine() override;

    void Create(unsigned (*fn)(void*), void* arg) override;

    void Yield(unsigned value) override
    {
        if (m_State != STATE_RUNNING)
            return;
        m_Value = value;
        m_State = STATE_SUSPENDED;
        m_Fiber.LeaveToResumer(false);
        m_Resumer = boost::context::detail::jump_fcontext(m_Resumer, nullptr).fctx;
        m_Fiber.EnteredCoroutine();
    }

private:
    unsigned _Resume() override
    {
        m_Fiber.EnterFromResumer();
        m_Body = boost::context::detail::jump_fcontext(m_Body, this).fctx;
        m_Fiber.BackInResumer();
        // What the body threw goes on to its resumer, on the resumer's own stack.
        if (__builtin_expect(m_Error != nullptr, 0))
            PassErrorOn();
        return m_Value;
    }

    // Out of line, so that the switch's path needs no frame for the rethrow.
    [[noreturn]] __attribute__((noinline, cold)) void PassErrorOn();

    // The first frame on the coroutine's stack: runs the body and jumps back for good.
    [[noreturn]] static void Body(boost::context::detail::transfer_t from);
    // On the body's stack, in place of the return of its yield: unwinds the body.
    static boost::context::detail::transfer_t Unwind(boost::context::detail::transfer_t from);
    void ReleaseStack();

    // Where the body goes on while it is parked or suspended.
    boost::context::detail::fcontext_t m_Body = nullptr;
    // Where its resumer goes on while the body runs.
    boost::context::detail::fcontext_t m_Resumer = nullptr;
    unsigned m_Value = 0;
    unsigned (*m_Func)(void*) = nullptr;
    void* m_Arg = nullptr;
    // What the body threw, for the resumer.
    std::exception_ptr m_Error;
    // The body's stack, from the first Create until the next or the end; sp is
    // null without one.
    boost::context::stack_context m_Stack {};
    // Whether the body has run since its Create: an unstarted one has nothing to
    // unwind.
    bool m_bStarted = false;
    CSanitizerFiber m_Fiber;
};
