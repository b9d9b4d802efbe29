#pragma once

#include "CommonFile/CSanitizerFiber.h"
#include "CommonFile/ICoroutine.h"

#include <boost/coroutine/asymmetric_coroutine.hpp>

// ICoroutine over an asymmetric Boost coroutine pair of type void on the
// library's standard stack allocator.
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
    using TPull = boost::coroutines::asymmetric_coroutine<void>::pull_type;
    using TPush = boost::coroutines::asymmetric_coroutine<void>::push_type;

    void Body(TPush& yield);
    void SwitchToResumer();

    // Empty until the first Create.
    TPull m_Coroutine;
    TPush* m_Yield = nullptr;
    unsigned m_Value = 0;
    unsigned (*m_Func)(void*) = nullptr;
    void* m_Arg = nullptr;
    CSanitizerFiber m_Fiber;
};
