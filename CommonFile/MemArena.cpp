/*
 * Serves blocks by advancing the fill offset of the current chunk, and opens another chunk when a
 * request does not fit. Blocks have no individual release: Reset or destruction frees every chunk,
 * and pointers from Alloc dangle from then on.
 */
#include "CommonFile/MemArena.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

const unsigned HeaderSize = sizeof(uint32_t);

uint32_t GetFill(const char* chunk)
{
    uint32_t fill;
    std::memcpy(&fill, chunk, sizeof fill);
    return fill;
}

void SetFill(char* chunk, uint32_t fill)
{
    std::memcpy(chunk, &fill, sizeof fill);
}

[[noreturn]] void Fail(const char* what, size_t value)
{
    std::fprintf(stderr, "CommonFile/MemArena: %s (%zu)\n", what, value);
    std::abort();
}

} // namespace

MemArena::MemArena(unsigned chunkSize)
    : m_chunkSize(chunkSize)
{
    // A chunk must at least hold its own fill offset.
    if (chunkSize < HeaderSize)
        Fail("chunk size below 4 bytes", chunkSize);
    AddChunk();
}

char* MemArena::Alloc(size_t nBytes)
{
    // Cannot wrap, as the constructor refuses chunk sizes below the header's.
    if (nBytes > m_chunkSize - HeaderSize)
        Fail("request larger than a chunk's usable space", nBytes);
    char* chunk = m_chunks.back().get();
    uint32_t fill = GetFill(chunk);
    // Compared as room left, so fill + nBytes cannot wrap.
    if (nBytes > m_chunkSize - fill) {
        // The old chunk's remainder stays unused. With 16-byte chunks, a 10-byte block fills
        // offsets 4 to 13; a 3-byte request then finds 2 left and starts at offset 4 of a new
        // chunk.
        AddChunk();
        chunk = m_chunks.back().get();
        fill = HeaderSize;
    }
    SetFill(chunk, static_cast<uint32_t>(fill + nBytes));
    return chunk + fill;
}

void MemArena::Reset()
{
    m_chunks.clear();
    // Alloc reads m_chunks.back() unchecked, so the list must never stay empty.
    AddChunk();
}

void MemArena::AddChunk()
{
    std::unique_ptr<char[]> chunk(new char[m_chunkSize]);
    SetFill(chunk.get(), HeaderSize);
    m_chunks.push_back(std::move(chunk));
}
