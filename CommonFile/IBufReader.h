#pragma once

#include <cstring>
#include <string>
#include <type_traits>

// A raw byte reader with a size and a read position. Values are copied in memory
// order (little-endian on every platform we run on). Reads never pass the size: a read
// that finds fewer bytes than it wants takes what is left and returns that count.
class IBufReader
{
public:
    IBufReader() = default;

    virtual const char* GetBuffer() const = 0;

    unsigned int GetBufLen() const { return m_Size; }
    unsigned int GetBytesLeft() const { return m_Size - m_Pos; }
    const char* GetCurBuffer() const { return GetBuffer() + m_Pos; }

    // Copies up to n bytes to dst (a null dst skips them); returns the count moved.
    // Inline: the package queue moves its read position so for every package.
    unsigned short Read(void* dst, unsigned short n)
    {
        const unsigned short m = static_cast<unsigned short>(n < GetBytesLeft() ? n : GetBytesLeft());
        if (m == 0)
            return 0;
        if (dst)
            std::memcpy(dst, GetCurBuffer(), m);
        m_Pos += m;
        return m;
    }
    // Appends up to n bytes to s as characters; returns the count moved.
    unsigned short Read(std::string& s, unsigned short n);

    // Raw copy of sizeof(T) bytes; a short read changes only the low-order bytes.
    template <class T> unsigned short Read(T& v)
    {
        static_assert(std::is_trivially_copyable_v<T>, "only raw records can be read as bytes");
        static_assert(sizeof(T) <= 0xFFFF, "one read moves at most 65,535 bytes");
        return Read(static_cast<void*>(&v), static_cast<unsigned short>(sizeof(T)));
    }

    // The value read, with missing bytes zero.
    template <class T> T Read()
    {
        T v {};
        Read(v);
        return v;
    }

protected:
    // Not virtual: readers are never owned through this interface.
    ~IBufReader() = default;
    IBufReader(const IBufReader&) = default;
    IBufReader& operator=(const IBufReader&) = default;

    unsigned int m_Size = 0;
    unsigned int m_Pos = 0;
};

// Characters up to a NUL, which is consumed but not stored.
template <> unsigned short IBufReader::Read<std::string>(std::string& s);

// A byte other than 0 and 1 is not a valid bool, so the byte is tested instead of copied.
template <> unsigned short IBufReader::Read<bool>(bool& v);
