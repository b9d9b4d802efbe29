#pragma once

#include "CommonFile/CBufReader.h"

// The variable tail of a server message read in place from its receive copy: the bytes
// from the end of the record to the end of the package (none when the package ended
// inside the record). The copy holds all the bytes its header counts, so the reader
// stays inside it.
template <class T> CBufReader GetMessageTail(const T& msg)
{
    const unsigned int size = msg.m_Header.m_nLength + 2u;
    const unsigned int tail = size > sizeof(T) ? size - static_cast<unsigned int>(sizeof(T)) : 0;
    return CBufReader(reinterpret_cast<const char*>(&msg) + sizeof(T), tail);
}
