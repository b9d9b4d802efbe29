#pragma once
// An allocator whose containers leave new elements default-initialised: resizing a
// byte buffer that a read is about to fill does not first write zeros over it, a
// pass over the whole buffer that the read makes again.
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

template <class T> class CDefaultInitAllocator : public std::allocator<T>
{
public:
    template <class U> struct rebind
    {
        using other = CDefaultInitAllocator<U>;
    };

    CDefaultInitAllocator() = default;
    template <class U>
    CDefaultInitAllocator(const CDefaultInitAllocator<U>& other) noexcept
        : std::allocator<T>(other)
    {
    }

    // Value-initialisation (resize, the one-count constructor) becomes default-
    // initialisation; every other construction is the standard one.
    template <class U> void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... TArgs> void construct(U* p, TArgs&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<TArgs>(args)...);
    }
};

// Bytes that a whole-file read fills.
using TReadBuffer = std::vector<char, CDefaultInitAllocator<char>>;
