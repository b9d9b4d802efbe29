#include "CommonFile/CTabFile.h"

#include "CommonFile/FileContent.h"
#include "engine/CFileUtils.h"
#include "engine/CLogger.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Cell offsets are 32 bits.
static_assert(CFileUtils::MAX_FILE_SIZE <= 0xFFFFFFFFu, "a table's text must be addressable in 32 bits");

namespace {

// The data is cut 64 bytes at a time from bit masks of its terminators (bit i for
// byte i of the block), so the loop over a block's cells ends once per block. With
// SSE2 (every x86-64) the masks take 16 bytes a compare; elsewhere, and for the
// last partial block, they are made byte by byte.
struct SBlockMasks
{
    uint64_t Terminators; // TAB, CR and LF
    uint64_t Cr;
    uint64_t Lf;
};

// Any count of bytes up to 64; also the tail of the data.
SBlockMasks ScanBytes(const char* p, size_t n)
{
    SBlockMasks m {};
    for (size_t i = 0; i < n; ++i) {
        const uint64_t bit = uint64_t(1) << i;
        m.Cr |= p[i] == '\r' ? bit : 0;
        m.Lf |= p[i] == '\n' ? bit : 0;
        m.Terminators |= p[i] == '\t' || p[i] == '\r' || p[i] == '\n' ? bit : 0;
    }
    return m;
}

#if defined(__SSE2__)
SBlockMasks ScanBlock(const char* p)
{
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    SBlockMasks m {};
    for (unsigned k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i isCr = _mm_cmpeq_epi8(v, cr);
        const __m128i isLf = _mm_cmpeq_epi8(v, lf);
        const __m128i any = _mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_or_si128(isCr, isLf));
        m.Cr |= uint64_t(static_cast<unsigned>(_mm_movemask_epi8(isCr))) << (16 * k);
        m.Lf |= uint64_t(static_cast<unsigned>(_mm_movemask_epi8(isLf))) << (16 * k);
        m.Terminators |= uint64_t(static_cast<unsigned>(_mm_movemask_epi8(any))) << (16 * k);
    }
    return m;
}
#else
SBlockMasks ScanBlock(const char* p)
{
    return ScanBytes(p, 64);
}
#endif

// Without a popcount instruction in the baseline instruction set.
unsigned CountBits(uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<unsigned>((x * 0x0101010101010101ull) >> 56);
}

// A block's cell ends, and its LFs that follow a CR (they end no cell; the next
// cell starts after them).
struct SBlockCuts
{
    uint64_t Ends;
    uint64_t SkippedLf;
};

} // namespace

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
    CutData(pos);
    m_RowCount = m_ColumnCount == 0 ? 0 : static_cast<uint32_t>(m_Cells.size() / m_ColumnCount);
}

void CTabFile::CutData(size_t from)
{
    char* const text = m_Text.data();
    // The text ends at its first NUL.
    const void* nul = std::memchr(text + from, '\0', m_Text.size() - from);
    const size_t size = nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : m_Text.size();

    // First the terminators of every block, counted, so the cells are made room
    // for at once. The same terminators as the header; the LF of a CR LF ends no
    // cell; what follows the last terminator is not a cell.
    // Kept from load to load: a fresh buffer of this size would come from mmap and
    // be paid for again in page faults every time.
    thread_local std::vector<SBlockCuts> blocks;
    blocks.resize((size - from + 63) / 64);
    size_t count = 0;
    uint64_t crBefore = 0;
    for (size_t b = 0; b < blocks.size(); ++b) {
        const size_t at = from + 64 * b;
        const SBlockMasks m = size - at >= 64 ? ScanBlock(text + at) : ScanBytes(text + at, size - at);
        const uint64_t afterCr = (m.Cr << 1) | crBefore;
        crBefore = m.Cr >> 63;
        blocks[b].SkippedLf = m.Lf & afterCr;
        blocks[b].Ends = m.Terminators & ~blocks[b].SkippedLf;
        count += CountBits(blocks[b].Ends);
    }

    // Then the cells: each one ends at its terminator, which becomes its NUL, and
    // the next starts after it, or after the LF that follows a CR.
    m_Cells.resize(count);
    uint32_t* out = m_Cells.data();
    uint32_t start = static_cast<uint32_t>(from);
    for (size_t b = 0; b < blocks.size(); ++b) {
        const uint32_t at = static_cast<uint32_t>(from + 64 * b);
        const uint64_t skipped = blocks[b].SkippedLf;
        // An LF opening the block after a CR closing the last one.
        start += static_cast<uint32_t>(skipped & 1);
        for (uint64_t ends = blocks[b].Ends; ends != 0; ends &= ends - 1) {
            const unsigned i = static_cast<unsigned>(__builtin_ctzll(ends));
            text[at + i] = '\0';
            *out++ = start;
            start = at + i + 1 + static_cast<uint32_t>((skipped >> i >> 1) & 1);
        }
    }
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
