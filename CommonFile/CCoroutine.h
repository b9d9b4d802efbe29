#pragma once

#include "CommonFile/CSanitizerFiber.h"
#include "CommonFile/ICoroutine.h"

#include <boost/context/fiber.hpp>

#include <exception>

// ICoroutine directly on a Boost.Context fiber with a stack from the library's
// fixed-size allocator: a switch is one jump each way.
class CCoroutine : public ICoroutine
{
public:
    explicit CCoroutine(uint32_t stackSize);
    // Abandons an unfinished body: the library unwinds its stack.
    ~CCoroutine() override;

    void Create(unsigned (*fn)(void*), void* arg) override;
    void Yield(unsigned value) override;

protected:
    unsigned _Resume() override;

private:
    boost::context::fiber Body(boost::context::fiber&& resumer);
    void SwitchToResumer();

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
