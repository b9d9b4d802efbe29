#pragma once

#include "CommonFile/CSanitizerFiber.h"
#include "CommonFile/ICoroutine.h"

#include <boost/context/stack_context.hpp>

#include <exception>

#if !defined(__x86_64__)
#error "the coroutine switch is written for x86-64"
#endif

// The stack switch (CCoroutine.cpp): saves the callee-saved registers and the
// floating-point control words on the current stack, stores the stack pointer in
// *save, takes the stack saved at load, restores its registers and continues where
// that side called the switch, which then returns `value`. It leaves by an indirect
// jump rather than a return: a return after a switch would read the return
// predictions of the other stack and mispredict, and a call through the interface,
// whose switch is the call's last step, then costs no more than a bare switch.
extern "C" __attribute__((visibility("hidden"))) unsigned qv_coroutine_switch(void** save, void* load, unsigned value);
// The same switch, but the side taken continues in fn(arg) instead, as if its call
// of the switch had called fn: how an error reaches the resumer and how an
// abandoned body is unwound.
extern "C" __attribute__((visibility("hidden"))) void qv_coroutine_switch_call(
    void** save, void* load, void* arg, void (*fn)(void*));

// ICoroutine on a stack from Boost.Context's fixed-size allocator and a switch of
// its own: a resume and a yield are one switch each. Final, and the switches are
// inline here, so a caller holding a CCoroutine switches in its own frame; through
// the interface, _Resume and Yield end in their switch (a tail call), so their
// return is the switch's jump.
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
        qv_coroutine_switch(&m_pBody, m_pResumer, value);
        m_Fiber.EnteredCoroutine();
    }

private:
    unsigned _Resume() override
    {
        m_Fiber.EnterFromResumer();
        const unsigned value = qv_coroutine_switch(&m_pResumer, m_pBody, 0);
        m_Fiber.BackInResumer();
        return value;
    }

    // The first frame on the coroutine's stack: runs the body and switches back
    // for good.
    [[noreturn]] static void Body(void* self);
    // On the resumer's stack, in place of the return of its switch: the body ended
    // by throwing; the run is over and the error goes on to the resumer.
    [[noreturn]] static void RethrowBodyError(void* self);
    // On the body's stack, in place of the return of its yield: unwinds the body.
    [[noreturn]] static void Unwind(void* self);
    void ReleaseStack();

    // The body's stack pointer while it is parked or suspended.
    void* m_pBody = nullptr;
    // The resumer's while the body runs, to switch back to.
    void* m_pResumer = nullptr;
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
