#pragma once

#include "protocol/SPackage.h"

#include <cstring>
#include <type_traits>

// Every request constructor calls this first: the whole record is zeroed, so padding and
// fields the sender leaves unset go out as 0, and only then is the header written.
template <class T> void InitRequest(T& record)
{
    static_assert(std::is_standard_layout_v<T> && std::is_trivially_copyable_v<T>,
        "a request is sent as its raw bytes");
    static_assert(
        sizeof(T) >= sizeof(SPackage) && sizeof(T) - 2 <= SPackage::MAX_LENGTH, "a request fits one package");
    std::memset(static_cast<void*>(&record), 0, sizeof(T));
    record.m_Header.m_nLength = static_cast<unsigned short>(sizeof(T) - 2);
    record.m_Header.m_nTypeID = T::GetTypeID();
}
