#pragma once

#include "CommonFile/ICoroutine.h"

// ICoroutine directly on a Boost.Context fiber with a stack from the library's
// fixed-size allocator: a switch is one jump each way.
class CCoroutine : public ICoroutine
{
public:
    explicit CCoroutine(uint32_t stackSize);
    // Abandons an unfinished body: the library unwinds its stack.
    ~CCoroutine() override;

    void Create(unsigned (*fn)(void*), void* arg) override;

private:
    boost::context::fiber Body(boost::context::fiber&& resumer);

    unsigned (*m_Func)(void*) = nullptr;
    void* m_Arg = nullptr;
};
