#pragma once

#include <cstdint>

// A stackful coroutine with a small state machine:
//   0 idle or finished -> Create -> 2 suspended -> Resume -> 1 running
//   -> Yield -> 2 ... -> the body returns -> 0 (ready for a new Create).
// It may be resumed from any thread, one at a time, never while running.
// So a body must not carry thread-local data, or anything derived from the
// current thread, across a Yield: the compiler may keep the address it read
// before the switch, which then belongs to another thread.
//
// Resume keeps the state machine and leaves the switch to _Resume.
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
    virtual void Yield(unsigned value) = 0;

    // Runs the body until it yields or returns; gives the yielded value or
    // the body's result. Returns 0 and does nothing unless suspended.
    unsigned Resume()
    {
        if (m_State != STATE_SUSPENDED)
            return 0;
        m_State = STATE_RUNNING;
        return _Resume();
    }
    int32_t GetState() const { return m_State; }

    static ICoroutine* CreateCoroutine(unsigned stackSize);

protected:
    explicit ICoroutine(uint32_t stackSize)
        : m_StackSize(stackSize)
    {
    }

    // Switches into the body, which Resume has marked running, until it
    // yields or ends; gives the last value.
    virtual unsigned _Resume() = 0;

    const uint32_t m_StackSize;
    int32_t m_State = STATE_IDLE;
};
