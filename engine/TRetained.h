#pragma once
// An owning handle of an engine object: retains what it points at, releases it
// when it lets go. Plain pointers taken from it own nothing.
#include <utility>

template <typename T> class TRetained
{
public:
    TRetained() = default;
    TRetained(T* p)
        : m_p(p)
    {
        if (m_p)
            m_p->Retain();
    }
    TRetained(const TRetained& other)
        : TRetained(other.m_p)
    {
    }
    TRetained(TRetained&& other) noexcept
        : m_p(std::exchange(other.m_p, nullptr))
    {
    }
    ~TRetained() { Reset(); }

    TRetained& operator=(TRetained other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }

    void Reset()
    {
        // Cleared before the release, which may run destructors that look here.
        if (T* old = std::exchange(m_p, nullptr))
            old->Release();
    }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};
