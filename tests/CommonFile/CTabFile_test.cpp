/*
 * Checks how CTabFile cuts a text table into cells, finds columns by name or index, and converts
 * cells to the requested type. Each test writes a small file through CAssetRoot, loads it by name
 * and reads the cells back. Cutting is tested twice: against hand-written cases, and against a
 * slow byte-by-byte model fed with generated text. The remaining tests cover defaults, locale,
 * failed loads, logging and copies.
 */
#include "CommonFile/CTabFile.h"
#include "support/AssetRoot.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The default "<def>" stands out in a comparison, so a cell the table fails to find is not
// mistaken for an empty one.
Rows AllCells(const CTabFile& tab)
{
    Rows rows;
    for (unsigned r = 0; r < tab.GetRowCount(); ++r) {
        rows.emplace_back();
        for (unsigned c = 0; c < tab.GetColumnCount(); ++c)
            rows.back().push_back(tab.Get<const char*>(c, r, "<def>"));
    }
    return rows;
}

struct CutCase
{
    const char* what;
    std::string bytes;
    unsigned columns;
    Rows rows;
};

// Cells form one sequence that is dealt out by the column count, which is why a short line pulls
// cells up from the next one: with three columns, "1 2", "3 4 5" and "6" become two full rows.
// Strings with a NUL inside carry an explicit length, since the literal alone would end there. In
// the first block-boundary case, 63 letters put the CR at offset 63 of the data and the LF at 64,
// in the next block.
TEST(TabFileTest, CutsCellsExactlyByTheTerminators)
{
    const CutCase cases[] = {
        { "LF lines", "id\tname\n1\tsword\n2\tshield\n", 2, { { "1", "sword" }, { "2", "shield" } } },
        { "CR LF lines", "id\tname\r\n1\tsword\r\n2\tshield\r\n", 2,
            { { "1", "sword" }, { "2", "shield" } } },
        { "last line without break loses its row", "id\tname\n1\tsword\n2\tshield", 2, { { "1", "sword" } } },
        { "lone CR ends a cell", "id\tname\n1\rsword\n", 2, { { "1", "sword" } } },
        { "lone CR in the header ends a name", "id\rname\n1\tx\n", 2, { { "1", "x" } } },
        { "CR CR LF is two cells", "a\n1\r\r\n", 1, { { "1" }, { "" } } },
        { "blank line is one empty cell", "a\tb\n1\t2\n\n3\t4\n", 2, { { "1", "2" }, { "", "3" } } },
        { "CR LF blank line is one empty cell", "a\tb\r\n1\t2\r\n\r\n3\t4\r\n", 2,
            { { "1", "2" }, { "", "3" } } },
        { "short line shifts later rows", "a\tb\tc\n1\t2\n3\t4\t5\n6\n", 3,
            { { "1", "2", "3" }, { "4", "5", "6" } } },
        { "cells are not trimmed", "a\tb\n x \t\t\n", 2, { { " x ", "" } } },
        { "header without break keeps only ended names", "id\tname", 1, {} },
        { "CR-only file is all header", "a\tb\r1\t2\r", 4, {} },
        { "header line only", "a\tb\n", 2, {} },
        { "empty file", "", 0, {} },
        { "byte-order mark only is kept and has no line", "\xEF\xBB\xBF", 0, {} },
        { "a NUL ends the text", std::string("a\tb\n1\t2\n3\0\t4\n", 13), 2, { { "1", "2" } } },
        { "CR as the last byte ends a cell", "a\n1\r", 1, { { "1" } } },
        // The data is cut in blocks of 64 bytes from its start: line ends across
        // a block boundary.
        { "CR LF across a block boundary", "a\n" + std::string(63, 'x') + "\r\ny\n", 1,
            { { std::string(63, 'x') }, { "y" } } },
        { "TAB then LF across a block boundary", "a\n" + std::string(63, 'x') + "\t\ny\n", 1,
            { { std::string(63, 'x') }, { "" }, { "y" } } },
        { "CR LF in one block, then a long last row", "a\tb\r\n1\r\n" + std::string(130, 'z') + "\t2\r\n", 2,
            { { "1", std::string(130, 'z') } } },
        { "CR LF closing a block", "a\n" + std::string(62, 'x') + "\r\ny\n", 1,
            { { std::string(62, 'x') }, { "y" } } },
        { "a NUL inside a whole block ends the text",
            "a\tb\n" + std::string(20, 'x') + "\t1\n" + std::string("2\t\t\0\t3\n", 7) + std::string(80, 'y') + "\n", 2,
            { { std::string(20, 'x'), "1" }, { "2", "" } } },
        { "blocks of terminators only are empty cells", "a\tb\n" + std::string(129, '\t') + "\n", 2,
            Rows(65, { "", "" }) },
    };
    CAssetRoot root;
    // One table serves all cases, so each Load must also replace everything the previous one left.
    CTabFile tab;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root.Write("t.txt", c.bytes);
        tab.Load("t.txt");
        EXPECT_EQ(tab.GetColumnCount(), c.columns);
        EXPECT_EQ(tab.GetRowCount(), c.rows.size());
        EXPECT_EQ(AllCells(tab), c.rows);
    }
}

// The cutting rules read one byte at a time, for texts of every length and mix.
Rows CutByTheRules(const std::string& bytes, unsigned& columns)
{
    // With no NUL, find returns npos and substr keeps the whole text.
    const std::string text = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string> cells;
    std::string cell;
    columns = 0;
    bool header = true;
    bool headerEnded = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The CR before it has already ended the cell, so this LF adds none. It still ends the
        // header line, which a CR alone does not.
        if (c == '\n' && i > 0 && text[i - 1] == '\r') {
            if (header) {
                header = false;
                headerEnded = true;
            }
            continue;
        }
        if (c != '\t' && c != '\r' && c != '\n') {
            cell += c;
            continue;
        }
        // Header names are only counted; the model does not keep them.
        if (header)
            ++columns;
        else
            cells.push_back(cell);
        cell.clear();
        if (header && c == '\n') {
            header = false;
            headerEnded = true;
        }
    }
    Rows rows;
    // Without an ended header there are no rows. A column count of 0 would also keep the loop
    // below from ending.
    if (!headerEnded || columns == 0)
        return rows;
    // Only full rows are kept: three cells in two columns give one row, as 4 <= 3 fails for the
    // second. Text after the last terminator was never pushed as a cell.
    for (size_t r = 0; (r + 1) * columns <= cells.size(); ++r)
        rows.emplace_back(cells.begin() + r * columns, cells.begin() + (r + 1) * columns);
    return rows;
}

TEST(TabFileTest, CutsLikeTheRulesReadByteByByte)
{
    // Lengths around the 64-byte blocks, from bytes that are mostly terminators to
    // mostly text, so that every kind of line end meets every block boundary.
    const char alphabet[] = { 'a', 'b', '\t', '\r', '\n', '\0' };
    CAssetRoot root;
    CTabFile tab;
    // A fixed seed and wrapping unsigned arithmetic give the same texts on every run and platform.
    uint32_t x = 7;
    for (int round = 0; round < 400; ++round) {
        const size_t length = static_cast<size_t>(round % 200);
        // Text is chosen when the draw from 0 to 15 is below 4, 7, 10 or 13, depending on the
        // round. In every third round a draw of 0 becomes a NUL instead.
        const uint32_t textOdds = static_cast<uint32_t>(round % 4);
        std::string bytes = "a\tb\r\n";
        for (size_t i = 0; i < length; ++i) {
            x = x * 1103515245u + 12345u;
            // Takes the upper bits, because the low bits of such a generator repeat after a short
            // period.
            const uint32_t draw = (x >> 16) % 16;
            // A NUL now and then, text as the odds say, else a terminator.
            if (draw == 0 && round % 3 == 0)
                bytes += alphabet[5];
            else
                bytes += draw < 4 + 3 * textOdds ? alphabet[draw % 2] : alphabet[2 + draw % 3];
        }
        SCOPED_TRACE(::testing::PrintToString(bytes));
        unsigned columns = 0;
        const Rows expected = CutByTheRules(bytes, columns);
        root.Write("t.txt", bytes);
        tab.Load("t.txt");
        EXPECT_EQ(tab.GetColumnCount(), columns);
        EXPECT_EQ(AllCells(tab), expected);
    }
}

TEST(TabFileTest, ColumnNamesMapToTheirLastIndex)
{
    CAssetRoot root;
    // The byte-order mark is a separate literal because a hex escape takes in every hex digit
    // after it, and the "a" would become part of it.
    root.Write("h.txt",
        "\xEF\xBB\xBF"
        "a\tb\ta\t\n"
        "1\t2\t3\t4\n");
    CTabFile tab;
    ASSERT_TRUE(tab.Load("h.txt"));
    EXPECT_EQ(tab.GetColumnCount(), 4u);
    // The byte-order mark is not part of the first name.
    EXPECT_EQ(tab.Get<int>("a", 0, -1), 3);
    EXPECT_EQ(tab.Get<int>("b", 0, -1), 2);
    // The tab before the line break ends a fourth, empty name, which can be looked up like the
    // others.
    EXPECT_EQ(tab.Get<int>("", 0, -1), 4);
    // Names are case-sensitive, and an unknown or null name yields the default.
    EXPECT_EQ(tab.Get<int>("A", 0, -1), -1);
    EXPECT_EQ(tab.Get<int>(static_cast<const char*>(nullptr), 0, -1), -1);
    EXPECT_STREQ(tab.Get<const char*>("b", 0, "def"), "2");
    EXPECT_STREQ(tab.Get<const char*>("zz", 0, "def"), "def");
    EXPECT_EQ(tab.Get<unsigned short>("b", 0, 9), 2);
    EXPECT_EQ(tab.Get<unsigned short>("b", 1, 9), 9);
}

// An empty cell gives the default for a number, while text without a leading number gives 0.
// Conversion skips leading blanks and stops at the first character that does not fit, so " 42x"
// reads as 42.
TEST(TabFileTest, TypedReadsConvertOrFallBack)
{
    CAssetRoot root;
    root.Write("v.txt", "v\n42\n\nabc\n 42x\n-7\n7\n12\n3.25\n-1.5e2\n65535\n4000000000\n \n+8\n");
    CTabFile tab;
    ASSERT_TRUE(tab.Load("v.txt"));
    ASSERT_EQ(tab.GetRowCount(), 13u);
    struct Row
    {
        unsigned row;
        int asInt;
        unsigned char asChar;
    } rows[] = {
        { 0, 42, '4' },
        { 1, 99, 200 },
        { 2, 0, 'a' },
        { 3, 42, '4' },
        { 4, -7, '-' },
        { 5, 7, '7' },
        { 6, 12, '1' },
        { 7, 3, '3' },
        { 12, 8, '+' },
        // A row past the end and a column past the end give the defaults.
        { 13, 99, 200 },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(tab.Get<int>(0u, r.row, 99), r.asInt);
        EXPECT_EQ(tab.Get<unsigned char>(0u, r.row, 200), r.asChar);
    }
    EXPECT_EQ(tab.Get<int>(1u, 0, 99), 99);
    // A literal 0 is column 0, not a null name; any integer type names a column.
    EXPECT_EQ(tab.Get<int>(0, 0, 99), 42);
    EXPECT_EQ(tab.Get<int>(size_t { 0 }, 0, 99), 42);
    EXPECT_EQ(tab.Get<int>(-1, 0, 99), 99);
    // Cut to 32 bits this index would become 0 and wrongly return 42, so the range has to be
    // checked at full width.
    EXPECT_EQ(tab.Get<int>(size_t { 1 } << 32, 0, 99), 99);
    EXPECT_STREQ(tab.Get<const char*>(0, 2, "def"), "abc");
    // An unsigned char read gives the code of the character, not the number: '7' is 55.
    EXPECT_EQ(tab.Get<unsigned char>(0u, 5, 0), 55);
    EXPECT_EQ(tab.Get<short>(0u, 4, 0), -7);
    EXPECT_EQ(tab.Get<unsigned short>(0u, 9, 0), 65535);
    EXPECT_EQ(tab.Get<unsigned int>(0u, 10, 0), 4000000000u);
    EXPECT_FLOAT_EQ(tab.Get<float>(0u, 7, 0.f), 3.25f);
    EXPECT_FLOAT_EQ(tab.Get<float>(0u, 8, 0.f), -150.f);
    // An empty cell is text, a blank one is not a number.
    EXPECT_STREQ(tab.Get<const char*>(0u, 1, "def"), "");
    EXPECT_EQ(tab.Get<int>(0u, 11, 99), 0);
}

// Under a decimal comma, "3.25" would stop at 3 and "0,5" would read as 0.5. Here the point is the
// separator, so "0,5" stops at the comma and gives 0, not the default 9.
TEST(TabFileTest, NumbersReadTheSameUnderAnyProcessLocale)
{
    CCommaLocale comma;
    CAssetRoot root;
    root.Write("f.txt", "f\ti\n3.25\t1234\n0,5\t1.234\n");
    CTabFile tab;
    ASSERT_TRUE(tab.Load("f.txt"));
    EXPECT_FLOAT_EQ(tab.Get<float>(0u, 0, 0.f), 3.25f);
    EXPECT_FLOAT_EQ(tab.Get<float>(0u, 1, 9.f), 0.f);
    EXPECT_EQ(tab.Get<int>(1u, 0, 0), 1234);
    EXPECT_EQ(tab.Get<int>(1u, 1, 0), 1);
}

// A good file is loaded first so that the failed load has rows and names to clear.
TEST(TabFileTest, MissingFileEmptiesTheTableAndIsLogged)
{
    CAssetRoot root;
    root.Write("a.txt", "x\n1\n");
    CTabFile tab;
    ASSERT_TRUE(tab.Load("a.txt"));
    ASSERT_EQ(tab.GetRowCount(), 1u);

    EXPECT_FALSE(tab.Load("config/missing.txt"));
    EXPECT_EQ(tab.GetColumnCount(), 0u);
    EXPECT_EQ(tab.GetRowCount(), 0u);
    EXPECT_EQ(tab.Get<int>("x", 0, 5), 5);
    EXPECT_STREQ(tab.Get<const char*>(0u, 0, "def"), "def");
    EXPECT_TRUE(CAssetRoot::LogMentions("config/missing.txt"));

    EXPECT_FALSE(tab.Load(nullptr));
    EXPECT_EQ(tab.GetColumnCount(), 0u);
}

// The lone cell "3" cannot fill a row of two, so it is dropped and logged, yet Load still
// succeeds.
TEST(TabFileTest, ShortLastRowIsReportedWithTheFileName)
{
    CAssetRoot root;
    root.Write("short.txt", "a\tb\n1\t2\n3\n");
    CTabFile tab;
    EXPECT_TRUE(tab.Load("short.txt"));
    EXPECT_EQ(tab.GetRowCount(), 1u);
    EXPECT_TRUE(CAssetRoot::LogMentions("short.txt"));
}

// Reloading the source would change or invalidate the copy's text if both shared storage.
TEST(TabFileTest, CopiedTableKeepsItsOwnCells)
{
    CAssetRoot root;
    root.Write("a.txt", "x\nfirst\n");
    root.Write("b.txt", "x\nsecond\n");
    CTabFile tab;
    ASSERT_TRUE(tab.Load("a.txt"));
    CTabFile copy = tab;
    ASSERT_TRUE(tab.Load("b.txt"));
    EXPECT_STREQ(copy.Get<const char*>("x", 0, ""), "first");
    EXPECT_STREQ(tab.Get<const char*>("x", 0, ""), "second");
}

} // namespace
