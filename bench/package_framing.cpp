// Package framing: a stream of 1 MiB fed to the package connection in reads of 1024
// bytes as the network thread does, taken after every 64 KiB as frames take it (no
// package function is registered, so each package is looked up and skipped). A frame's
// queue stays below the connection's burst size: a burst's queue is given back to the
// system after its frame, which is the burst's cost, not framing's. Against two
// baselines doing the least the same job needs: a minimal length-prefixed splitter
// that copies each package out of the reads into one buffer and then walks it reading
// each type id, and a plain memcpy of the reads. The stream is of packages of mixed
// sizes (4 to 400 bytes, as the game's messages are) or of one size.
#include "CommonFile/CLockGuard.h"
#include "CommonFile/CPackageConn.h"
#include "bench/PairedRounds.h"
#include "tests/support/PackageBytes.h"

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t STREAM_BYTES = 1 << 20;
constexpr size_t READ_SIZE = 1024;
// What a frame takes at most: well below the connection's burst size.
constexpr size_t FRAME_BYTES = 64 * 1024;
static_assert(FRAME_BYTES < CPackageConn::BURST_BYTES && FRAME_BYTES % READ_SIZE == 0);

// Packages of 4 to 400 bytes (length field included), sizes from a fixed sequence.
std::string MixedStream()
{
    std::string stream;
    uint32_t x = 2463534242u;
    for (;;) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const size_t size = 4 + x % 397;
        if (stream.size() + size > STREAM_BYTES)
            return stream;
        stream += PackageBytes(static_cast<uint16_t>(x >> 20), std::string(size - 4, 'p'));
    }
}

std::string UniformStream(size_t packageSize)
{
    std::string stream;
    const std::string package = PackageBytes(1, std::string(packageSize - 4, 'p'));
    while (stream.size() + package.size() <= STREAM_BYTES)
        stream += package;
    return stream;
}

// Takes the queue as a frame does.
class CDrainedConn : public CPackageConn
{
public:
    CDrainedConn()
        : CPackageConn(4)
    {
    }
    void Receive(const char* data, int len)
    {
        const CLockGuard guard(*this);
        OnRecv(data, len);
    }
};

volatile uint32_t g_Sink;

// Cuts the reads into packages by their length fields, a package that spans reads
// completed in a small buffer, each copied out to the end of one buffer; then the
// buffer is walked as a frame walks its queue. Trusts the stream: no checks.
class CSplitter
{
public:
    void Feed(const char* data, size_t len)
    {
        // A package begun in an earlier read.
        while (m_Held > 0 && len > 0) {
            const size_t whole = m_Held < 2 ? 2 : Length(m_Partial) + 2;
            const size_t take = std::min(len, whole - m_Held);
            std::memcpy(m_Partial + m_Held, data, take);
            m_Held += take;
            data += take;
            len -= take;
            if (m_Held == Length(m_Partial) + 2) {
                m_Out.insert(m_Out.end(), m_Partial, m_Partial + m_Held);
                m_Held = 0;
            }
        }
        // Those wholly inside the read, straight out.
        while (len >= 2 && Length(data) + 2 <= len) {
            const size_t whole = Length(data) + 2;
            m_Out.insert(m_Out.end(), data, data + whole);
            data += whole;
            len -= whole;
        }
        std::memcpy(m_Partial, data, len);
        m_Held = len;
    }

    uint32_t Drain()
    {
        uint32_t sum = 0;
        for (size_t at = 0; at + 4 <= m_Out.size();) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(m_Out.data() + at);
            sum += p[2] | p[3] << 8;
            at += (p[0] | p[1] << 8) + 2u;
        }
        m_Out.clear();
        return sum;
    }

private:
    static size_t Length(const char* p)
    {
        const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
        return u[0] | u[1] << 8;
    }

    char m_Partial[65537];
    size_t m_Held = 0;
    std::vector<char> m_Out;
};

SPairSide Framing(std::shared_ptr<const std::string> stream)
{
    auto conn = std::make_shared<CDrainedConn>();
    return { "package connection", [stream, conn](int64_t n) {
                for (int64_t i = 0; i < n; ++i) {
                    for (size_t pos = 0; pos < stream->size(); pos += READ_SIZE) {
                        conn->Receive(stream->data() + pos, static_cast<int>(std::min(READ_SIZE, stream->size() - pos)));
                        if ((pos + READ_SIZE) % FRAME_BYTES == 0)
                            conn->Update();
                    }
                    conn->Update();
                }
            } };
}

SPairSide Splitter(std::shared_ptr<const std::string> stream)
{
    auto splitter = std::make_shared<CSplitter>();
    return { "minimal splitter", [stream, splitter](int64_t n) {
                for (int64_t i = 0; i < n; ++i) {
                    for (size_t pos = 0; pos < stream->size(); pos += READ_SIZE) {
                        splitter->Feed(stream->data() + pos, std::min(READ_SIZE, stream->size() - pos));
                        if ((pos + READ_SIZE) % FRAME_BYTES == 0)
                            g_Sink = splitter->Drain();
                    }
                    g_Sink = splitter->Drain();
                }
            } };
}

SPairSide PlainCopy(std::shared_ptr<const std::string> stream)
{
    auto out = std::make_shared<std::vector<char>>(stream->size() + 4096);
    // Half a page apart from the source: a destination a whole number of pages
    // away would make every load wait on the store before it (4 KiB aliasing).
    const uintptr_t base = reinterpret_cast<uintptr_t>(out->data());
    char* const to = out->data() + ((reinterpret_cast<uintptr_t>(stream->data()) + 2048 - base) & 4095);
    return { "memcpy", [stream, out, to](int64_t n) {
                for (int64_t i = 0; i < n; ++i) {
                    for (size_t pos = 0; pos < stream->size(); pos += READ_SIZE)
                        std::memcpy(to + pos, stream->data() + pos, std::min(READ_SIZE, stream->size() - pos));
                    asm volatile("" : : "r"(to) : "memory");
                }
            } };
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::function<SPair()>> pairs;
    pairs.push_back([] {
        auto stream = std::make_shared<const std::string>(MixedStream());
        return SPair { "framing of 4-400-byte packages against a minimal splitter", Framing(stream), Splitter(stream),
            2.0, false };
    });
    pairs.push_back([] {
        auto stream = std::make_shared<const std::string>(MixedStream());
        return SPair { "framing of 4-400-byte packages against memcpy", Framing(stream), PlainCopy(stream), 0, false };
    });
    static const size_t sizes[] = { 4, 64, 1024, 16384, 65535 };
    static std::string names[std::size(sizes)];
    for (size_t k = 0; k < std::size(sizes); ++k) {
        names[k] = "framing of " + std::to_string(sizes[k]) + "-byte packages against memcpy";
        pairs.push_back([k] {
            auto stream = std::make_shared<const std::string>(UniformStream(sizes[k]));
            return SPair { names[k].c_str(), Framing(stream), PlainCopy(stream), sizes[k] == 65535 ? 2.0 : 0, false,
                "package bytes, against memcpy", static_cast<double>(sizes[k]) };
        });
    }
    return RunPairs(argc, argv, pairs);
}
