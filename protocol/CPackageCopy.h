#pragma once

#include "CommonFile/CBufReader.h"

#include <type_traits>
#include <vector>

// Points of attention for every received message:
// - The package sits anywhere in the receive buffer, so its fields are not aligned there.
//   It is copied into scratch storage aligned to 8, where every fixed field, 64-bit ones
//   included, is read in place.
// - The copy is max(L + 2, fixed part) bytes and zero beyond the package: a package
//   shorter than its type's fixed part reads its missing fields as 0.
// - Only the L + 2 bytes that the length field gives are copied; nothing after them is
//   touched. The connection's framing guarantees that those bytes are there.
// - The tail is the bytes from the end of the fixed part to the end of the package; a
//   package that ends inside its fixed part has an empty tail. A tail reader over it can
//   never reach the zero fill or anything beyond.
class CPackageCopy
{
public:
    CPackageCopy(const void* package, unsigned int fixedSize);

    // The whole package, header included, aligned to 8.
    const void* GetData() const { return m_vecScratch.data(); }
    unsigned int GetTailLen() const { return m_nTailLen; }
    const char* GetTail() const { return static_cast<const char*>(GetData()) + m_nFixedSize; }
    CBufReader GetTailReader() const { return CBufReader(GetTail(), m_nTailLen); }

private:
    // Byte storage from operator new, aligned to at least 8 (checked in the source).
    std::vector<unsigned char> m_vecScratch;
    unsigned int m_nFixedSize;
    unsigned int m_nTailLen;
};

// The copy of one message of type T, whose fixed part is the record itself.
template <class T> class TPackageCopy : public CPackageCopy
{
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 8,
        "a message record is read in place from the aligned copy");

public:
    explicit TPackageCopy(const void* package)
        : CPackageCopy(package, sizeof(T))
    {
    }

    const T& Get() const { return *static_cast<const T*>(GetData()); }
};
