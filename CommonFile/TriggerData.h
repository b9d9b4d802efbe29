#pragma once

#include <cstdint>
#include <type_traits>

// The data word of a dispatch. Pointer arguments travel as themselves; integer and
// enumeration arguments travel inside the pointer value, widened through uintptr_t
// so that a 64-bit build keeps every bit and the round trip is exact.
template <class A> void* ToTriggerData(A value)
{
    if constexpr (std::is_pointer_v<A>) {
        return const_cast<void*>(static_cast<const volatile void*>(value));
    } else {
        static_assert(std::is_integral_v<A> || std::is_enum_v<A>, "trigger data is a pointer or an integer");
        static_assert(sizeof(A) <= sizeof(uintptr_t), "trigger data must fit a pointer");
        return reinterpret_cast<void*>(static_cast<uintptr_t>(value));
    }
}

template <class A> A FromTriggerData(void* data)
{
    if constexpr (std::is_pointer_v<A>) {
        return static_cast<A>(data);
    } else if constexpr (std::is_enum_v<A>) {
        // Through the underlying type, so a negative enumerator comes back intact.
        return static_cast<A>(static_cast<std::underlying_type_t<A>>(reinterpret_cast<uintptr_t>(data)));
    } else {
        static_assert(std::is_integral_v<A>, "trigger data is a pointer or an integer");
        return static_cast<A>(reinterpret_cast<uintptr_t>(data));
    }
}
