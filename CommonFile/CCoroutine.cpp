#include "CommonFile/CCoroutine.h"

#include <boost/context/fixedsize_stack.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace ctx = boost::context;

// A saved side, from its stack pointer up: the floating-point control words (MXCSR,
// then the x87 control word), r15, r14, r13, r12, rbx, rbp, and where to continue.
// A new stack is given such a frame, continuing in qv_coroutine_start with the body's
// first frame in r12 and its argument in rbx.
asm(R"(
    .macro qv_switch_stacks
    pushq %rbp
    pushq %rbx
    pushq %r12
    pushq %r13
    pushq %r14
    pushq %r15
    subq $8, %rsp
    stmxcsr (%rsp)
    fnstcw 4(%rsp)
    movq %rsp, (%rdi)
    movq %rsi, %rsp
    ldmxcsr (%rsp)
    fldcw 4(%rsp)
    addq $8, %rsp
    popq %r15
    popq %r14
    popq %r13
    popq %r12
    popq %rbx
    popq %rbp
    .endm

    .text
    .p2align 4
    .globl qv_coroutine_switch
    .hidden qv_coroutine_switch
    .type qv_coroutine_switch, @function
qv_coroutine_switch:
    .cfi_startproc
    qv_switch_stacks
    movl %edx, %eax
    popq %rcx
    jmpq *%rcx
    .cfi_endproc
    .size qv_coroutine_switch, .-qv_coroutine_switch

    .p2align 4
    .globl qv_coroutine_switch_call
    .hidden qv_coroutine_switch_call
    .type qv_coroutine_switch_call, @function
qv_coroutine_switch_call:
    .cfi_startproc
    qv_switch_stacks
    movq %rdx, %rdi
    jmpq *%rcx
    .cfi_endproc
    .size qv_coroutine_switch_call, .-qv_coroutine_switch_call

    .p2align 4
    .globl qv_coroutine_start
    .hidden qv_coroutine_start
    .type qv_coroutine_start, @function
qv_coroutine_start:
    .cfi_startproc
    .cfi_undefined rip
    movq %rbx, %rdi
    callq *%r12
    ud2
    .cfi_endproc
    .size qv_coroutine_start, .-qv_coroutine_start
)");

extern "C" __attribute__((visibility("hidden"))) void qv_coroutine_start();

namespace {

// Thrown into an abandoned body to unwind its stack; caught only by Body.
struct SAbandoned
{
};

// The words of a saved side, as qv_coroutine_switch lays them out.
constexpr size_t SAVED_WORDS = 8;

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
        qv_coroutine_switch_call(&m_pResumer, m_pBody, this, &CCoroutine::Unwind);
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

    // The first switch continues in qv_coroutine_start with the stack pointer 16
    // bytes below the top, aligned for its call of Body.
    const uintptr_t top = reinterpret_cast<uintptr_t>(m_Stack.sp) & ~uintptr_t(15);
    uint64_t* frame = reinterpret_cast<uint64_t*>(top - 16) - SAVED_WORDS;
    uint32_t mxcsr = 0;
    uint16_t x87 = 0;
    asm volatile("stmxcsr %0\n\tfnstcw %1" : "=m"(mxcsr), "=m"(x87));
    uint64_t controls = 0;
    std::memcpy(&controls, &mxcsr, sizeof mxcsr);
    std::memcpy(reinterpret_cast<char*>(&controls) + 4, &x87, sizeof x87);
    frame[0] = controls;
    frame[1] = 0; // r15
    frame[2] = 0; // r14
    frame[3] = 0; // r13
    frame[4] = reinterpret_cast<uint64_t>(&CCoroutine::Body); // r12
    frame[5] = reinterpret_cast<uint64_t>(this); // rbx
    frame[6] = 0; // rbp: the end of the frame chain
    frame[7] = reinterpret_cast<uint64_t>(&qv_coroutine_start);
    m_pBody = frame;
    m_State = STATE_SUSPENDED;
}

void CCoroutine::Body(void* self)
{
    CCoroutine* co = static_cast<CCoroutine*>(self);
    co->m_Fiber.EnteredCoroutine();
    co->m_bStarted = true;
    bool failed = false;
    try {
        co->m_Value = co->m_Func(co->m_Arg);
    } catch (const SAbandoned&) {
        co->m_Value = 0;
    } catch (...) {
        co->m_Error = std::current_exception();
        failed = true;
    }
    co->m_State = STATE_IDLE;
    co->m_Fiber.LeaveToResumer(true);
    // This stack is left for good: what it saves is never taken.
    void* unused = nullptr;
    if (failed)
        qv_coroutine_switch_call(&unused, co->m_pResumer, co, &CCoroutine::RethrowBodyError);
    qv_coroutine_switch(&unused, co->m_pResumer, co->m_Value);
    __builtin_unreachable();
}

void CCoroutine::RethrowBodyError(void* self)
{
    CCoroutine* co = static_cast<CCoroutine*>(self);
    co->m_Fiber.BackInResumer();
    std::rethrow_exception(std::exchange(co->m_Error, nullptr));
}

void CCoroutine::Unwind(void* self)
{
    static_cast<CCoroutine*>(self)->m_Fiber.EnteredCoroutine();
    throw SAbandoned {};
}
