#pragma once
// Reader of the tab-separated configuration tables: a header line of column
// names, then cells. The text is cut in place and cells are read by column
// index or name and row, converted to the type asked for, with the caller's
// default for anything missing.
//
// Cutting: TAB, LF or a lone CR ends a cell, CR LF ends it once. Rows are not
// lines: row r, column c is data cell r * columns + c, so a short line shifts
// every later row, and a last line without a line break loses its last cell
// (and so its row).
#include "CommonFile/Convert.h"
#include "engine/DefaultInitAllocator.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

class CTabFile
{
public:
    CTabFile() = default;

    // Replaces the table by the file's (every cell text of the previous file
    // becomes invalid). False, with the file name logged, when the file is missing
    // or has no header line; the table is then empty and every Get gives its default.
    bool Load(const char* path);
    // Cuts the loaded text into the header and the cells.
    void Build();

    unsigned GetColumnCount() const { return m_ColumnCount; }
    unsigned GetRowCount() const { return m_RowCount; }

    // Numbers (int, short, unsigned int, unsigned short, float) are read as a
    // decimal from the start of the cell; unsigned char gives the code of the
    // cell's first character that is not white space ("7" gives 55). A missing or
    // empty cell gives def. The const char* form gives the cell's text, the empty
    // text for an empty cell, def only for a missing one.
    //
    // The column takes any integer type, so that a literal 0 means column 0 and is
    // not taken for a null column name.
    template <typename T, typename TColumn, std::enable_if_t<std::is_integral_v<TColumn>, int> = 0>
    T Get(TColumn col, unsigned row, T def) const
    {
        if constexpr (std::is_signed_v<TColumn>) {
            if (col < 0)
                return def;
        }
        if (static_cast<unsigned long long>(col) >= m_ColumnCount)
            return def;
        const char* cell = Cell(static_cast<unsigned>(col), row);
        if constexpr (std::is_same_v<T, const char*>) {
            return cell ? cell : def;
        } else {
            if (!cell || *cell == '\0')
                return def;
            return Convert::StringTo<T>(cell);
        }
    }

    template <typename T> T Get(const char* name, unsigned row, T def) const
    {
        unsigned col = 0;
        if (!FindColumn(name, col))
            return def;
        return Get<T>(col, row, def);
    }

private:
    // Cuts the data after the header line, which ends before `from`.
    void CutData(size_t from);
    // Null when col or row is out of range.
    const char* Cell(unsigned col, unsigned row) const;
    bool FindColumn(const char* name, unsigned& col) const;

    TReadBuffer m_Text;
    std::map<std::string, unsigned, std::less<>> m_Columns;
    // Offsets into m_Text rather than pointers, so a copied table stays valid.
    std::vector<uint32_t, CDefaultInitAllocator<uint32_t>> m_Cells;
    uint32_t m_ColumnCount = 0;
    uint32_t m_RowCount = 0;
};
