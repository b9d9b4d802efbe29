#pragma once

#include "CommonFile/IBufReader.h"

// A reader over bytes the caller owns; they must outlive the reader.
class CBufReader : public IBufReader
{
public:
    CBufReader(const void* data, unsigned int length);
    CBufReader(const CBufReader&) = default;
    CBufReader& operator=(const CBufReader&) = default;
    ~CBufReader() = default;

    const char* GetBuffer() const override { return m_Data; }

private:
    const char* m_Data;
};
