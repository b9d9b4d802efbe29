#pragma once
// Whole-field reads for records: true only when every byte of the field was there.
#include "CommonFile/IBufReader.h"

template <class T> bool ReadField(IBufReader& reader, T& v)
{
    return reader.Read(v) == sizeof(T);
}
