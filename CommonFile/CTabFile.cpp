#include "CommonFile/CTabFile.h"

#include "CommonFile/FileContent.h"
#include "engine/CLogger.h"

bool CTabFile::Load(const char* path)
{
    m_Text.clear();
    GetFileContent(m_Text, path, true);
    Build();
    const char* name = path ? path : "(null)";
    if (m_ColumnCount == 0) {
        CLogger::Inst().Print("table %s: no header line, table is empty", name);
        return false;
    }
    if (m_Cells.size() % m_ColumnCount != 0)
        CLogger::Inst().Print("table %s: %zu cells do not fill rows of %u columns, the last %zu are dropped",
            name, m_Cells.size(), m_ColumnCount, m_Cells.size() % m_ColumnCount);
    return true;
}

void CTabFile::Build()
{
    m_Columns.clear();
    m_Cells.clear();
    m_ColumnCount = 0;
    m_RowCount = 0;
    // The text ends at its first NUL (Load appends one) or at the buffer's end.
    const size_t size = m_Text.size();
    char* text = m_Text.data();
    if (size == 0 || text[0] == '\0')
        return;

    // Header: TAB and CR end a name; LF ends one too unless it follows a CR, and
    // the first LF ends the header.
    size_t pos = 0;
    size_t start = 0;
    bool afterCr = false;
    bool headerEnded = false;
    unsigned index = 0;
    for (; pos < size && text[pos] != '\0'; ++pos) {
        const char c = text[pos];
        const bool ends = c == '\t' || c == '\r' || (c == '\n' && !afterCr);
        afterCr = c == '\r';
        if (ends) {
            text[pos] = '\0';
            m_Columns[std::string(text + start, pos - start)] = index++;
            start = pos + 1;
        }
        if (c == '\n') {
            ++pos;
            headerEnded = true;
            break;
        }
    }
    m_ColumnCount = index;
    if (!headerEnded)
        return;

    // Data: the same terminators; what follows the last one is not a cell.
    start = pos;
    afterCr = false;
    for (; pos < size && text[pos] != '\0'; ++pos) {
        const char c = text[pos];
        const bool ends = c == '\t' || c == '\r' || (c == '\n' && !afterCr);
        if (ends) {
            text[pos] = '\0';
            m_Cells.push_back(start);
        }
        // The LF of a CR LF belongs to no cell.
        if (ends || (c == '\n' && afterCr))
            start = pos + 1;
        afterCr = c == '\r';
    }
    m_RowCount = m_ColumnCount == 0 ? 0 : static_cast<uint32_t>(m_Cells.size() / m_ColumnCount);
}

const char* CTabFile::Cell(unsigned col, unsigned row) const
{
    if (col >= m_ColumnCount || row >= m_RowCount)
        return nullptr;
    return m_Text.data() + m_Cells[static_cast<size_t>(row) * m_ColumnCount + col];
}

bool CTabFile::FindColumn(const char* name, unsigned& col) const
{
    if (!name)
        return false;
    auto it = m_Columns.find(name);
    if (it == m_Columns.end())
        return false;
    col = it->second;
    return true;
}
