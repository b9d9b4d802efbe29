#include "CommonFile/CCoroutine.h"

#include <algorithm>

namespace {

// Hands the library a stack taken from its standard allocator beforehand, so that
// the sanitizers can be told where it lies before the library switches onto it (it
// does so inside the constructor).
class CGivenStack
{
public:
    explicit CGivenStack(const boost::coroutines::stack_context& stack)
        : m_Stack(stack)
    {
    }

    void allocate(boost::coroutines::stack_context& stack, std::size_t) { stack = m_Stack; }
    void deallocate(boost::coroutines::stack_context& stack)
    {
        boost::coroutines::standard_stack_allocator().deallocate(stack);
    }

private:
    boost::coroutines::stack_context m_Stack;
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
    if (m_State == STATE_SUSPENDED) {
        // Destroying the library coroutine switches in to unwind the body. The
        // body stays suspended meanwhile, so a Yield made by a destructor there
        // is ignored rather than leaving the unwinding half done.
        m_Fiber.EnterFromResumer();
        m_Coroutine = TPull();
        m_Fiber.BackInResumer();
    }
}

void CCoroutine::Create(unsigned (*fn)(void*), void* arg)
{
    if (m_State != STATE_IDLE)
        return;
    // The earlier body has finished, so this switches nowhere.
    m_Coroutine = TPull();
    m_Func = fn;
    m_Arg = arg;

    // The allocator checks its bounds only in debug builds; a size outside them
    // would give a stack too small to switch onto.
    using TTraits = boost::coroutines::stack_traits;
    std::size_t size = std::max<std::size_t>(m_StackSize, TTraits::minimum_size());
    if (!TTraits::is_unbounded())
        size = std::min(size, TTraits::maximum_size());
    boost::coroutines::stack_context stack;
    boost::coroutines::standard_stack_allocator().allocate(stack, size);
    m_Fiber.Begin(static_cast<char*>(stack.sp) - stack.size, stack.size);

    m_Fiber.EnterFromResumer();
    m_Coroutine = TPull([this](TPush& yield) { Body(yield); }, boost::coroutines::attributes(size), CGivenStack(stack));
    m_Fiber.BackInResumer();
    m_State = STATE_SUSPENDED;
}

void CCoroutine::Body(TPush& yield)
{
    m_Fiber.EnteredCoroutine();
    m_Yield = &yield;
    try {
        // The library enters the body at once; park so that Create runs nothing
        // of fn.
        SwitchToResumer();
        m_Value = m_Func(m_Arg);
    } catch (...) {
        // Either fn failed, which the library hands on to the resumer, or the
        // library is unwinding an abandoned body; both must reach the library.
        m_Yield = nullptr;
        m_Fiber.LeaveToResumer(true);
        throw;
    }
    m_State = STATE_IDLE;
    m_Yield = nullptr;
    m_Fiber.LeaveToResumer(true);
}

unsigned CCoroutine::_Resume()
{
    m_Fiber.EnterFromResumer();
    try {
        m_Coroutine();
    } catch (...) {
        // The body ended by throwing: the run is over and the object takes a new
        // Create; the error goes on to the resumer.
        m_Fiber.BackInResumer();
        m_State = STATE_IDLE;
        throw;
    }
    m_Fiber.BackInResumer();
    return m_Value;
}

void CCoroutine::Yield(unsigned value)
{
    if (m_State != STATE_RUNNING || !m_Yield)
        return;
    m_Value = value;
    m_State = STATE_SUSPENDED;
    SwitchToResumer();
}

void CCoroutine::SwitchToResumer()
{
    m_Fiber.LeaveToResumer(false);
    try {
        (*m_Yield)();
    } catch (...) {
        // The library resumes an abandoned body by throwing here.
        m_Fiber.EnteredCoroutine();
        throw;
    }
    m_Fiber.EnteredCoroutine();
}
