/*
 * Makes the scratch copy in the constructor, where the package's own length decides how much is
 * copied and how much of it is tail.
 */
#include "protocol/CPackageCopy.h"

#include <cstring>

static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 8, "allocated storage is aligned for 64-bit fields");

CPackageCopy::CPackageCopy(const void* package, unsigned int fixedSize)
    : m_nFixedSize(fixedSize)
    , m_nTailLen(0)
{
    unsigned short length = 0;
    std::memcpy(&length, package, sizeof(length));
    unsigned int packageSize = length + 2u;
    // With a fixed part of 12, length 4 gives 6 bytes copied, 6 left zero and no tail; length 20
    // gives 22 copied and a tail of 10.
    unsigned int size = packageSize > fixedSize ? packageSize : fixedSize;
    m_vecScratch.assign(size, 0);
    std::memcpy(m_vecScratch.data(), package, packageSize);
    if (packageSize > fixedSize)
        m_nTailLen = packageSize - fixedSize;
}
