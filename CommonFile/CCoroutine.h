#pragma once

#include "CommonFile/CSanitizerFiber.h"
#include "CommonFile/ICoroutine.h"

#include <boost/context/fiber.hpp>

#include <exception>
#include <utility>

// ICoroutine directly on a Boost.Context fiber with a stack from the library's
// fixed-size allocator: a switch is one jump each way. Final, and the switches
// are inline here, so a caller holding a CCoroutine switches in its own frame.
class CCoroutine final : public ICoroutine
{
public:
    explicit CCoroutine(uint32_t stackSize);
    // Abandons an unfinished body: the library unwinds its stack.
    ~CCoroutine() override;

    void Create(unsigned (*fn)(void*), void* arg) override;

    void Yield(unsigned value) override
    {
        if (m_State != STATE_RUNNING || !m_Resumer)
            return;
        m_Value = value;
        m_State = STATE_SUSPENDED;
        SwitchToResumer();
    }

private:
    unsigned _Resume() override
    {
        m_Fiber.EnterFromResumer();
        m_Coroutine = std::move(m_Coroutine).resume();
        m_Fiber.BackInResumer();
        if (m_Error)
            RethrowBodyError();
        return m_Value;
    }

    boost::context::fiber Body(boost::context::fiber&& resumer);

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

    // The body while it is parked or suspended; empty otherwise.
    boost::context::fiber m_Coroutine;
    // Inside the running body: the side that resumed it, to switch back to.
    boost::context::fiber m_Resumer;
    unsigned m_Value = 0;
    unsigned (*m_Func)(void*) = nullptr;
    void* m_Arg = nullptr;
    // What the body threw, for the resumer: the library lets nothing but its own
    // unwinding leave a fiber.
    std::exception_ptr m_Error;
    CSanitizerFiber m_Fiber;
};
