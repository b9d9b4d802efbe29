#pragma once

#include <string>

// The names of a list's visible rows, as a transcript line lists them: ", " between
// them, "" for none. name(row) gives a row's name.
template <class Rows, class Name> std::string RowNames(const Rows& rows, Name name)
{
    std::string names;
    for (const auto* row : rows)
        if (row->IsVisible())
            names += (names.empty() ? "" : ", ") + name(row);
    return names;
}
