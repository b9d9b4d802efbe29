// Package framing throughput: a stream of packages of one size, fed to the package
// connection in reads of 1024 bytes as the network thread does, against a plain memcpy
// of the same reads into a buffer.
#include "CommonFile/CLockGuard.h"
#include "CommonFile/CPackageConn.h"
#include "tests/support/PackageBytes.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t StreamBytes = 1 << 20;
constexpr size_t ReadSize = 1024;

std::string Stream(size_t packageSize)
{
    std::string stream;
    const std::string package = PackageBytes(1, std::string(packageSize - 4, 'p'));
    while (stream.size() + package.size() <= StreamBytes)
        stream += package;
    return stream;
}

// Takes the queue once per frame, like the client; no package function is registered.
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

void BM_PackageFraming(benchmark::State& state)
{
    const std::string stream = Stream(static_cast<size_t>(state.range(0)));
    CDrainedConn conn;
    for (auto _ : state) {
        for (size_t pos = 0; pos < stream.size(); pos += ReadSize)
            conn.Receive(stream.data() + pos, static_cast<int>(std::min(ReadSize, stream.size() - pos)));
        conn.Update();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}

void BM_PlainCopy(benchmark::State& state)
{
    const std::string stream = Stream(static_cast<size_t>(state.range(0)));
    std::vector<char> out(stream.size());
    for (auto _ : state) {
        for (size_t pos = 0; pos < stream.size(); pos += ReadSize)
            std::memcpy(out.data() + pos, stream.data() + pos, std::min(ReadSize, stream.size() - pos));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}

} // namespace

BENCHMARK(BM_PackageFraming)->Arg(4)->Arg(64)->Arg(1024)->Arg(16384)->Arg(65535);
BENCHMARK(BM_PlainCopy)->Arg(4)->Arg(64)->Arg(1024)->Arg(16384)->Arg(65535);
