#pragma once

#include "CommonFile/IBufReader.h"

#include <string>
#include <type_traits>
#include <vector>

// A growable byte writer that can also be read. Writing appends at the size; the read
// position moves only with reads. Clear() keeps the storage, so a buffer refilled every
// frame stops allocating once it has reached its working size.
class CBufFile : public IBufReader
{
public:
    CBufFile() = default;
    CBufFile(const CBufFile&) = default;
    CBufFile& operator=(const CBufFile&) = default;
    ~CBufFile() = default;

    const char* GetBuffer() const override { return m_Storage.empty() ? nullptr : m_Storage.data(); }

    void Write(const void* src, unsigned short n);

    template <class T> void Write(const T& v)
    {
        static_assert(std::is_trivially_copyable_v<T>, "only raw records can be written as bytes");
        static_assert(sizeof(T) <= 0xFFFF, "one write moves at most 65,535 bytes");
        Write(static_cast<const void*>(&v), static_cast<unsigned short>(sizeof(T)));
    }

    void Clear();
    // Clears and gives the storage back: for a buffer that a burst made large.
    void Release();
    size_t GetCapacity() const { return m_Storage.capacity(); }

    // Longest text that Write<std::string> keeps whole: with its NUL it fills one
    // 65,535-byte write.
    static constexpr std::string::size_type MaxTextLength = 0xFFFE;

private:
    std::vector<char> m_Storage;
};

// The characters and a terminating NUL. A longer text than MaxTextLength is cut there,
// and the NUL is still written, so a reader never runs into the fields that follow.
template <> void CBufFile::Write<std::string>(const std::string& s);
