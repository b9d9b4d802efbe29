#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define QV_ASAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ASAN_FIBERS 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define QV_TSAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QV_TSAN_FIBERS 1
#endif
#endif

#ifdef QV_ASAN_FIBERS
#include <sanitizer/common_interface_defs.h>
#endif
#ifdef QV_TSAN_FIBERS
#include <sanitizer/tsan_interface.h>
#endif

// Tells AddressSanitizer and ThreadSanitizer when a coroutine switches
// between its own stack and its resumer's. Without this, a throw on the
// coroutine's stack (the library's unwinding of an abandoned body included)
// makes AddressSanitizer clear a bogus stack range and report false errors,
// and ThreadSanitizer keeps one call stack for two stacks. In builds without
// the sanitizers every call here is empty.
//
// Call order for one switch: the side that leaves calls Enter.../Leave...
// just before the library switches; the side that arrives calls Back.../
// Entered... first thing after.
class CSanitizerFiber
{
public:
    CSanitizerFiber() = default;
    CSanitizerFiber(const CSanitizerFiber&) = delete;
    CSanitizerFiber& operator=(const CSanitizerFiber&) = delete;
    ~CSanitizerFiber() { End(); }

    // A new stack of the coroutine, from lowest address, before any switch.
    void Begin(void* bottom, std::size_t size)
    {
        End();
#ifdef QV_ASAN_FIBERS
        m_Bottom = bottom;
        m_Size = size;
        // A fake stack left by an earlier body was released when it ended.
        m_OwnFakeStack = nullptr;
#else
        (void)bottom;
        (void)size;
#endif
#ifdef QV_TSAN_FIBERS
        m_Fiber = __tsan_create_fiber(0);
#endif
    }

    // The stack is gone (its coroutine destroyed); never while on it.
    void End()
    {
#ifdef QV_TSAN_FIBERS
        if (m_Fiber)
            __tsan_destroy_fiber(m_Fiber);
        m_Fiber = nullptr;
#endif
    }

    // Resumer side, just before switching onto the coroutine's stack.
    void EnterFromResumer()
    {
#ifdef QV_ASAN_FIBERS
        __sanitizer_start_switch_fiber(&m_ResumerFakeStack, m_Bottom, m_Size);
#endif
#ifdef QV_TSAN_FIBERS
        m_Resumer = __tsan_get_current_fiber();
        __tsan_switch_to_fiber(m_Fiber, 0);
        m_OnFiber = true;
#endif
    }

    // Resumer side, first thing after the coroutine switched back.
    void BackInResumer()
    {
#ifdef QV_ASAN_FIBERS
        __sanitizer_finish_switch_fiber(m_ResumerFakeStack, nullptr, nullptr);
#endif
#ifdef QV_TSAN_FIBERS
        // A body that ended left this switch to us (see LeaveToResumer).
        if (m_OnFiber)
            __tsan_switch_to_fiber(m_Resumer, 0);
        m_OnFiber = false;
#endif
    }

    // Coroutine side, first thing after a switch onto its stack; learns the
    // resumer's stack, which may be another thread's than last time.
    void EnteredCoroutine()
    {
#ifdef QV_ASAN_FIBERS
        const void* bottom = nullptr;
        __sanitizer_finish_switch_fiber(m_OwnFakeStack, &bottom, &m_ResumerSize);
        m_ResumerBottom = bottom;
#endif
    }

    // Coroutine side, just before switching back; `finished` when the body
    // will never run on this stack again.
    void LeaveToResumer(bool finished)
    {
        (void)finished;
#ifdef QV_ASAN_FIBERS
        __sanitizer_start_switch_fiber(finished ? nullptr : &m_OwnFakeStack, m_ResumerBottom, m_ResumerSize);
#endif
#ifdef QV_TSAN_FIBERS
        // ThreadSanitizer keeps a call stack per fiber and counts the calls
        // between this switch and the library's. Those of a yield and of a
        // resume mirror each other, but after a body ends the library's own
        // frames return without having been entered on the resumer's side;
        // so the last switch back is made by the resumer once it is back.
        if (!finished) {
            __tsan_switch_to_fiber(m_Resumer, 0);
            m_OnFiber = false;
        }
#endif
    }

private:
#ifdef QV_ASAN_FIBERS
    void* m_Bottom = nullptr;
    std::size_t m_Size = 0;
    void* m_ResumerFakeStack = nullptr;
    void* m_OwnFakeStack = nullptr;
    const void* m_ResumerBottom = nullptr;
    std::size_t m_ResumerSize = 0;
#endif
#ifdef QV_TSAN_FIBERS
    void* m_Fiber = nullptr;
    void* m_Resumer = nullptr;
    bool m_OnFiber = false;
#endif
};
