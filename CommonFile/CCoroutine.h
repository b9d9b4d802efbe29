#pragma once

#include "CommonFile/CSanitizerFiber.h"
#include "CommonFile/ICoroutine.h"

// Some Boost releases announce the library's deprecation wherever it is included;
// this header is the one place that includes it.
#ifndef BOOST_COROUTINES_NO_DEPRECATION_WARNING
#define BOOST_COROUTINES_NO_DEPRECATION_WARNING
#endif
#include <boost/coroutine/asymmetric_coroutine.hpp>

// ICoroutine over an asymmetric Boost coroutine pair of type void on the
// library's standard stack allocator. A resume and a yield each cost one of the
// library's context switches and allocate nothing; making a run allocates its
// stack. The library's switch is a call into it around its context jump, so a
// round trip costs about four times a bare Boost.Context fiber's, held by this
// type or through the interface alike (bench/coroutine_switch.cpp).
class CCoroutine final : public ICoroutine
{
public:
    explicit CCoroutine(uint32_t stackSize);
    // Abandons an unfinished body: the library unwinds its stack.
    ~CCoroutine() override;

    void Create(unsigned (*fn)(void*), void* arg) override;
    void Yield(unsigned value) override;

private:
    using TPull = boost::coroutines::asymmetric_coroutine<void>::pull_type;
    using TPush = boost::coroutines::asymmetric_coroutine<void>::push_type;

    unsigned _Resume() override;

    void Body(TPush& yield);
    void SwitchToResumer();

    // Empty until the first Create.
    TPull m_Coroutine;
    // Inside a run: the body's side of the pair, to switch back to the resumer.
    TPush* m_Yield = nullptr;
    unsigned m_Value = 0;
    unsigned (*m_Func)(void*) = nullptr;
    void* m_Arg = nullptr;
    CSanitizerFiber m_Fiber;
};
