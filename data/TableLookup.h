#pragma once
// The two position lookups of the rule tables: by index (0-based) and by level
// (position level - 1, where level 0 matches nothing even in a long table).
#include <cstddef>
#include <vector>

template <typename T> const T* TableRowByIndex(const std::vector<T>& rows, size_t index)
{
    return index < rows.size() ? &rows[index] : nullptr;
}

template <typename T> const T* TableRowByLevel(const std::vector<T>& rows, size_t level)
{
    return level == 0 ? nullptr : TableRowByIndex(rows, level - 1);
}
