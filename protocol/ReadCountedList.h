#pragma once

#include "CommonFile/IBufReader.h"

#include <vector>

// A counted list in a message tail: a count of the width the message gives (TCount),
// then that many entries, each read by TEntry(IBufReader&) and appended to out.
// The count comes from the peer: once the tail is exhausted no further entry is made,
// so a count larger than the data cannot fill a list with thousands of empty entries.
// An entry cut short by the end of the tail is kept with its missing values 0.
template <class TCount, class TEntry> void ReadCountedList(IBufReader& reader, std::vector<TEntry>& out)
{
    TCount count = reader.Read<TCount>();
    for (TCount i = 0; i < count && reader.GetBytesLeft() > 0; ++i)
        out.emplace_back(reader);
}
