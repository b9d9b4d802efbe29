#pragma once
// The bytes of a record as it lies in memory, which is how it goes on the wire: what a
// test compares a request with. (The bytes a buffer holds: Body, support/MessageBody.h.)
#include <string>
#include <type_traits>

template <class T> std::string Bytes(const T& record)
{
    static_assert(std::is_trivially_copyable_v<T>, "a record's bytes are its memory");
    return std::string(reinterpret_cast<const char*>(&record), sizeof(T));
}
