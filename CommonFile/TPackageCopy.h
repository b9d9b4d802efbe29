#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

// A received package copied into zero-filled storage, aligned for any field and at least
// as long as T. Package functions are given only the package's address, and a peer may
// send fewer bytes than T's fixed part: read through the copy, the missing fields are 0,
// never the bytes of the next package or of whatever follows the receive buffer.
template <class T>
class TPackageCopy
{
    static_assert(std::is_trivially_copyable_v<T>, "packages are raw records");
    static_assert(alignof(T) <= alignof(std::uint64_t), "the storage is aligned to 8 bytes");

public:
    // package: a whole package as dispatched, its length field first.
    explicit TPackageCopy(const void* package)
    {
        const unsigned char* p = static_cast<const unsigned char*>(package);
        m_Length = 2 + (p[0] | (p[1] << 8));
        const size_t size = std::max<size_t>(static_cast<size_t>(m_Length), sizeof(T));
        m_Storage.assign((size + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t), 0);
        std::memcpy(m_Storage.data(), p, static_cast<size_t>(m_Length));
    }

    const T* Get() const { return reinterpret_cast<const T*>(m_Storage.data()); }
    const T* operator->() const { return Get(); }
    // The bytes received, length field included; a variable tail lies below this.
    int GetLength() const { return m_Length; }
    const char* GetBytes() const { return reinterpret_cast<const char*>(m_Storage.data()); }

private:
    std::vector<std::uint64_t> m_Storage;
    int m_Length;
};
