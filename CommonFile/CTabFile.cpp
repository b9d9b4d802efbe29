#include "CommonFile/CTabFile.h"

#include "CommonFile/FileContent.h"
#include "engine/CFileUtils.h"
#include "engine/CLogger.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

// Cell offsets are 32 bits.
static_assert(CFileUtils::MAX_FILE_SIZE <= 0xFFFFFFFFu, "a table's text must be addressable in 32 bits");

namespace {

// The data is cut 64 bytes at a time from bit masks of its terminators (bit i for
// byte i of the block). With AVX2 (where the processor has it) the masks take 32
// bytes a compare; elsewhere, and for the last partial block, they are made byte by
// byte. The block's terminators become NULs as it is scanned (every cell's text
// ends at one; the LF of a CR LF, which no cell holds, goes too).
struct SBlockMasks
{
    uint64_t Terminators; // TAB, CR and LF
    uint64_t Cr;
    uint64_t Lf;
    uint64_t Nul;
};

// Any count of bytes up to 64; also the tail of the data.
SBlockMasks CutBytes(char* p, size_t n)
{
    SBlockMasks m {};
    for (size_t i = 0; i < n; ++i) {
        const uint64_t bit = uint64_t(1) << i;
        m.Cr |= p[i] == '\r' ? bit : 0;
        m.Lf |= p[i] == '\n' ? bit : 0;
        m.Nul |= p[i] == '\0' ? bit : 0;
        if (p[i] == '\t' || p[i] == '\r' || p[i] == '\n') {
            m.Terminators |= bit;
            p[i] = '\0';
        }
    }
    return m;
}

#if defined(__x86_64__)
// For a cut block that holds a NUL: the terminators are NULs now too, but not in
// the masks.
void FindNul(const char* p, SBlockMasks& m)
{
    for (unsigned i = 0; i < 64; ++i) {
        const uint64_t bit = uint64_t(1) << i;
        m.Nul |= p[i] == '\0' && (m.Terminators & bit) == 0 ? bit : 0;
    }
}

// A whole block, for processors that have AVX2 (told at run time: the build targets
// every x86-64), 32 bytes a compare.
__attribute__((target("avx2"))) SBlockMasks CutBlockAvx2(char* p)
{
    const __m256i tab = _mm256_set1_epi8('\t');
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i zero = _mm256_setzero_si256();
    SBlockMasks m {};
    // A NUL comes once, at the end of the text: one mask for the block says whether
    // it is here, and only then is it looked for.
    __m256i nul = zero;
    for (unsigned k = 0; k < 2; ++k) {
        __m256i* const at = reinterpret_cast<__m256i*>(p + 32 * k);
        const __m256i v = _mm256_loadu_si256(at);
        const __m256i isCr = _mm256_cmpeq_epi8(v, cr);
        const __m256i isLf = _mm256_cmpeq_epi8(v, lf);
        const __m256i any = _mm256_or_si256(_mm256_cmpeq_epi8(v, tab), _mm256_or_si256(isCr, isLf));
        nul = _mm256_or_si256(nul, _mm256_cmpeq_epi8(v, zero));
        _mm256_storeu_si256(at, _mm256_andnot_si256(any, v));
        m.Cr |= uint64_t(static_cast<uint32_t>(_mm256_movemask_epi8(isCr))) << (32 * k);
        m.Lf |= uint64_t(static_cast<uint32_t>(_mm256_movemask_epi8(isLf))) << (32 * k);
        m.Terminators |= uint64_t(static_cast<uint32_t>(_mm256_movemask_epi8(any))) << (32 * k);
    }
    if (_mm256_movemask_epi8(nul) != 0)
        FindNul(p, m);
    return m;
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

// What MarkStarts found: the cells (one for each terminator) and the blocks marked.
struct SMarked
{
    size_t Cells;
    size_t Blocks;
};

// Cuts the blocks of text from `from` to its first NUL or `size`, and marks in
// starts (a word a block) where a cell starts: after a terminator, or after the LF
// that follows a CR (which ends no cell), and the first at `from`. What follows the
// last terminator is not a cell, but its start may be marked.
template <class TCut>
__attribute__((always_inline)) inline SMarked MarkStarts(
    char* text, size_t from, size_t size, uint64_t* starts, TCut cut)
{
    SMarked marked {};
    uint64_t endBefore = 1;
    uint64_t movedBefore = 0;
    uint64_t crBefore = 0;
    for (size_t at = from;; at += 64) {
        const bool whole = size - at >= 64;
        SBlockMasks m = whole ? cut(text + at) : CutBytes(text + at, size - at);
        if (m.Nul != 0) {
            const uint64_t before = (m.Nul & (0 - m.Nul)) - 1;
            m.Terminators &= before;
            m.Cr &= before;
            m.Lf &= before;
        }
        const uint64_t skippedLf = m.Lf & ((m.Cr << 1) | crBefore);
        crBefore = m.Cr >> 63;
        const uint64_t ends = m.Terminators & ~skippedLf;
        marked.Cells += CountBits(ends);
        const uint64_t after = (ends << 1) | endBefore;
        endBefore = ends >> 63;
        const uint64_t moved = after & skippedLf;
        starts[marked.Blocks++] = (after & ~skippedLf) | (moved << 1) | movedBefore;
        movedBefore = moved >> 63;
        if (!whole || m.Nul != 0)
            return marked;
    }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) SMarked MarkStartsAvx2(char* text, size_t from, size_t size, uint64_t* starts)
{
    return MarkStarts(text, from, size, starts, CutBlockAvx2);
}
#endif

// For every byte value, the places of its set bits from the lowest, and their count.
struct SBitPlaces
{
    uint8_t Places[256][8];
    uint8_t Counts[256];
};

constexpr SBitPlaces MakeBitPlaces()
{
    SBitPlaces t {};
    for (unsigned v = 0; v < 256; ++v) {
        for (unsigned i = 0; i < 8; ++i) {
            if (v & (1u << i))
                t.Places[v][t.Counts[v]++] = static_cast<uint8_t>(i);
        }
    }
    return t;
}

alignas(64) constexpr SBitPlaces s_BitPlaces = MakeBitPlaces();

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
    const size_t size = m_Text.size();

    // First every block is cut and the starts of its cells are marked; counted,
    // the cells are made room for at once.
    // Kept from load to load: a fresh buffer of this size would come from mmap and
    // be paid for again in page faults every time.
    thread_local std::vector<uint64_t, CDefaultInitAllocator<uint64_t>> starts;
    starts.resize((size - from) / 64 + 1);
    const auto cutBytes = [](char* p) { return CutBytes(p, 64); };
#if defined(__x86_64__)
    static const bool s_bAvx2 = __builtin_cpu_supports("avx2");
    const SMarked marked = s_bAvx2 ? MarkStartsAvx2(text, from, size, starts.data())
                                   : MarkStarts(text, from, size, starts.data(), cutBytes);
#else
    const SMarked marked = MarkStarts(text, from, size, starts.data(), cutBytes);
#endif
    const size_t count = marked.Cells;
    const size_t blocks = marked.Blocks;

    // Then the cells, in order: one start for each terminator, the first `count`
    // of the starts marked (one more may follow the last terminator). Each byte of
    // a block's marks writes eight slots, those past its starts written over by
    // the next byte's or dropped.
    m_Cells.resize(count + 1 + 8);
    uint32_t* out = m_Cells.data();
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i step = _mm_set1_epi32(8);
    for (size_t b = 0; b < blocks; ++b) {
        __m128i base = _mm_set1_epi32(static_cast<int>(from + 64 * b));
        const uint64_t bits = starts[b];
        for (unsigned k = 0; k < 8; ++k) {
            const unsigned byte = static_cast<unsigned>(bits >> (8 * k)) & 0xFF;
            const __m128i at = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s_BitPlaces.Places[byte])), zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi32(base, _mm_unpacklo_epi16(at, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_add_epi32(base, _mm_unpackhi_epi16(at, zero)));
            out += s_BitPlaces.Counts[byte];
            base = _mm_add_epi32(base, step);
        }
    }
#else
    for (size_t b = 0; b < blocks; ++b) {
        const uint32_t at = static_cast<uint32_t>(from + 64 * b);
        for (uint64_t bits = starts[b]; bits != 0; bits &= bits - 1)
            *out++ = at + static_cast<uint32_t>(__builtin_ctzll(bits));
    }
#endif
    m_Cells.resize(count);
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
