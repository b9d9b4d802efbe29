/*
 * Sets the size limits for cutting packages and logs framing errors.
 */
#include "CommonFile/CPackageReassembler.h"

#include "engine/CLogger.h"

#include <algorithm>

// A maxPackage of 4096 gives a 4096-byte buffer and a largest length of 4094.
CPackageReassembler::CPackageReassembler(int maxPackage)
    : m_Buffer(static_cast<size_t>(std::clamp(maxPackage, 4, 0xFFFF)))
    , m_Held(0)
    , m_MaxLength(static_cast<unsigned int>(m_Buffer.size()) - 2)
{
}

void CPackageReassembler::DropBadLength(unsigned int length, int dropped)
{
    CLogger::Inst().Print("package stream: bad package length %u (allowed 2 to %u), %d bytes dropped", length,
        m_MaxLength, dropped);
}
