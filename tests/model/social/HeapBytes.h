#pragma once
// The bytes written so far, copied to a heap block of exactly their size: a read past
// them is caught by the address sanitizer.
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"

#include <vector>

class CHeapBytes
{
public:
    explicit CHeapBytes(const CBufFile& buf)
        : m_Bytes(buf.GetBuffer(), buf.GetBuffer() + buf.GetBufLen())
    {
    }
    CBufReader Reader() const
    {
        return CBufReader(m_Bytes.data(), static_cast<unsigned int>(m_Bytes.size()));
    }

private:
    std::vector<char> m_Bytes;
};

inline void WriteOffer(
    CBufFile& buf, unsigned int id, unsigned char type, unsigned int price, unsigned char unit, float factor)
{
    buf.Write(id);
    buf.Write(type);
    const unsigned char junk[3] = { 0xAA, 0xBB, 0xCC }; // padding is ignored
    buf.Write(junk, 3);
    buf.Write(price);
    buf.Write(unit);
    buf.Write(junk, 3);
    buf.Write(factor);
}
