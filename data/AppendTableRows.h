#pragma once
// The rows of a rule table read in order, each into a new element at the end of rows (a
// vector or a deque) by read(element, row). What a cell may hold is checked in read, as
// each table's reader has it; a row is never skipped here.
#include "CommonFile/CTabFile.h"

template <class Rows, class Read> void AppendTableRows(const CTabFile& tab, Rows& rows, Read read)
{
    for (unsigned row = 0; row < tab.GetRowCount(); ++row)
        read(rows.emplace_back(), row);
}
