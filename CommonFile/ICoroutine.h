#pragma once

#include "CommonFile/CSanitizerFiber.h"

#include <boost/context/fiber.hpp>

#include <cstdint>
#include <exception>
#include <utility>

// A stackful coroutine with a small state machine:
//   0 idle or finished -> Create -> 2 suspended -> Resume -> 1 running
//   -> Yield -> 2 ... -> the body returns -> 0 (ready for a new Create).
// It may be resumed from any thread, one at a time, never while running.
// So a body must not carry thread-local data, or anything derived from the
// current thread, across a Yield: the compiler may keep the address it read
// before the switch, which then belongs to another thread.
//
// Resume and Yield switch stacks inline, in their caller's frame: after a switch
// the first return made mispredicts (the return predictions belong to the other
// stack), so a call of ours around each switch would double what a switch costs.
// Making the body's stack is the implementation's (CreateCoroutine).
class ICoroutine
{
public:
    enum
    {
        STATE_IDLE = 0,
        STATE_RUNNING = 1,
        STATE_SUSPENDED = 2,
    };

    virtual ~ICoroutine() = default;
    ICoroutine(const ICoroutine&) = delete;
    ICoroutine& operator=(const ICoroutine&) = delete;

    // Prepares fn(arg) without running any of it; ignored unless idle.
    virtual void Create(unsigned (*fn)(void*), void* arg) = 0;

    // From inside the body: hands `value` to the resumer and suspends until
    // the next Resume. Ignored unless the coroutine is running.
    void Yield(unsigned value)
    {
        if (m_State != STATE_RUNNING || !m_Resumer)
            return;
        m_Value = value;
        m_State = STATE_SUSPENDED;
        SwitchToResumer();
    }

    // Runs the body until it yields or returns; gives the yielded value or
    // the body's result. Returns 0 and does nothing unless suspended.
    unsigned Resume()
    {
        if (m_State != STATE_SUSPENDED)
            return 0;
        m_State = STATE_RUNNING;
        m_Fiber.EnterFromResumer();
        m_Coroutine = std::move(m_Coroutine).resume();
        m_Fiber.BackInResumer();
        if (m_Error)
            RethrowBodyError();
        return m_Value;
    }
    int32_t GetState() const { return m_State; }

    static ICoroutine* CreateCoroutine(unsigned stackSize);

protected:
    explicit ICoroutine(uint32_t stackSize)
        : m_StackSize(stackSize)
    {
    }

    // The body's side of a switch back to its resumer.
    void SwitchToResumer()
    {
        m_Fiber.LeaveToResumer(false);
        try {
            m_Resumer = std::move(m_Resumer).resume();
        } catch (...) {
            // The library resumes an abandoned body by throwing here.
            m_Fiber.EnteredCoroutine();
            throw;
        }
        m_Fiber.EnteredCoroutine();
    }

    // The body ended by throwing: the run is over and the object takes a new
    // Create; the error goes on to the resumer.
    [[noreturn]] void RethrowBodyError() { std::rethrow_exception(std::exchange(m_Error, nullptr)); }

    const uint32_t m_StackSize;
    int32_t m_State = STATE_IDLE;
    // The body while it is parked or suspended; empty otherwise.
    boost::context::fiber m_Coroutine;
    // Inside the running body: the side that resumed it, to switch back to.
    boost::context::fiber m_Resumer;
    unsigned m_Value = 0;
    // What the body threw, for the resumer: the library lets nothing but its own
    // unwinding leave a fiber.
    std::exception_ptr m_Error;
    CSanitizerFiber m_Fiber;
};
