// Feeds an arbitrary byte stream, cut into arbitrary reads, to the package reassembly and
// checks the packages against a byte-at-a-time model of the framing rules. The input is
// both the cutting and the stream: byte 0 picks the largest package (bit 0: the server's
// 4,096 bytes, else the client's 65,535); then each read is a size byte followed by that
// many stream bytes (sizes 1 to 240, or multiples of 2 KiB for size bytes from 0xF0).
// The stream ends at its second framing error: the reassembler then holds nothing, as
// after the first, so what follows meets no state the input has not been through, and
// each error logs a line, which made inputs of many errors slow.
#include "CommonFile/CPackageReassembler.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputLog.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sanitizer/asan_interface.h>
#include <string>
#include <vector>

namespace {

// Packages in stream order: their bytes back to back and where each ends, so an input of
// many small packages does not make a string of each.
struct SPackages
{
    std::string bytes;
    std::vector<size_t> ends;

    void Add(const char* p, size_t n)
    {
        bytes.append(p, n);
        ends.push_back(bytes.size());
    }
};

// Where an input's reads lie: one after another in one heap block, each at an 8-byte
// boundary, and only the read being fed is addressable. AddressSanitizer so catches a
// read past either end of it and a pointer kept into an earlier read, as a fresh heap
// block for each read did, without the allocation that cost a third of the target's time.
class CReadArea
{
public:
    // Room for every read of an input of size bytes, laid from the block's start.
    void Start(size_t size)
    {
        m_Used = 0;
        const size_t need = size * GRANULE;
        if (need <= m_Size)
            return;
        ASAN_UNPOISON_MEMORY_REGION(m_Block.get(), m_Size);
        m_Block.reset(new char[need]);
        m_Size = need;
        ASAN_POISON_MEMORY_REGION(m_Block.get(), m_Size);
    }

    // A block of n bytes (1 to the input's size) holding the next read's bytes.
    char* Read(const uint8_t* bytes, size_t n)
    {
        FuzzCheck(n > 0 && m_Used + Rounded(n) <= m_Size, "a read outside the read area");
        char* read = m_Block.get() + m_Used;
        m_Used += Rounded(n);
        ASAN_UNPOISON_MEMORY_REGION(read, n);
        std::memcpy(read, bytes, n);
        return read;
    }

    // The read is over: its bytes are out of reach again.
    static void Done(char* read, size_t n) { ASAN_POISON_MEMORY_REGION(read, Rounded(n)); }

private:
    // The sanitizer's unit: a read starting on one ends exactly where its bytes do.
    static constexpr size_t GRANULE = 8;
    static size_t Rounded(size_t n) { return (n + GRANULE - 1) / GRANULE * GRANULE; }

    std::unique_ptr<char[]> m_Block;
    size_t m_Size = 0;
    size_t m_Used = 0;
};

// The framing rules: a length is judged when the byte after it arrives; a bad one drops
// what is held and the rest of the read.
class CModel
{
public:
    explicit CModel(unsigned int maxLength)
        : m_MaxLength(maxLength)
    {
        m_Held.reserve(maxLength + 2);
    }

    // True when a bad length dropped the rest of the read.
    bool Feed(const char* read, size_t n, SPackages& out)
    {
        size_t i = 0;
        while (i < n) {
            if (m_Held.size() < 3) {
                m_Held += read[i++];
                if (m_Held.size() == 3 && (Length() < 2 || Length() > m_MaxLength)) {
                    m_Held.clear();
                    return true;
                }
                continue;
            }
            // The length is judged: the body comes in one piece, not a byte at a time,
            // which kept inputs of tens of KiB slow.
            const size_t take = std::min(size_t(Length()) + 2 - m_Held.size(), n - i);
            m_Held.append(read + i, take);
            i += take;
            if (m_Held.size() == size_t(Length()) + 2) {
                out.Add(m_Held.data(), m_Held.size());
                m_Held.clear();
            }
        }
        return false;
    }

    size_t Held() const { return m_Held.size(); }

private:
    unsigned int Length() const
    {
        return static_cast<unsigned char>(m_Held[0]) | (static_cast<unsigned char>(m_Held[1]) << 8);
    }

    unsigned int m_MaxLength;
    std::string m_Held;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    if (size == 0)
        return 0;
    const int maxPackage = (data[0] & 1) ? 4096 : 0xFFFF;
    CPackageReassembler reassembler(maxPackage);
    CModel model(static_cast<unsigned int>(maxPackage) - 2);
    SPackages got;
    SPackages expected;
    got.bytes.reserve(size);
    expected.bytes.reserve(size);
    static CReadArea s_Reads;
    s_Reads.Start(size);

    size_t pos = 1;
    int errors = 0;
    while (pos < size && errors < 2) {
        const uint8_t code = data[pos++];
        size_t n = code < 0xF0 ? size_t(code) + 1 : size_t(code - 0xEF) * 2048;
        if (n > size - pos)
            n = size - pos;
        if (n == 0)
            break;
        char* block = s_Reads.Read(data + pos, n);
        pos += n;

        // What earlier reads produced was found equal then; only this read's packages
        // are compared.
        const size_t from = got.bytes.size();
        const size_t fromEnd = got.ends.size();
        reassembler.Feed(block, static_cast<int>(n), [&got](const char* p, int len) {
            FuzzCheck(len >= 4, "package shorter than its header");
            got.Add(p, static_cast<size_t>(len));
        });
        if (model.Feed(block, n, expected))
            ++errors;
        FuzzCheck(std::equal(got.ends.begin() + fromEnd, got.ends.end(), expected.ends.begin() + fromEnd,
                      expected.ends.end())
                && got.bytes.compare(from, std::string::npos, expected.bytes, from) == 0,
            "packages differ from the framing rules");
        FuzzCheck(static_cast<size_t>(reassembler.GetHeldCount()) == model.Held(), "held bytes differ");
        CReadArea::Done(block, n);
    }
    if (!got.ends.empty())
        FuzzAccepted();
    return 0;
}
