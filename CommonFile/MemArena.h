#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Hands out blocks from large chunks and frees them all at once. Each chunk keeps its
// fill offset (uint32, 4 in a fresh chunk) in its first 4 bytes; blocks follow one
// another without alignment padding.
class MemArena
{
public:
    explicit MemArena(unsigned chunkSize);
    MemArena(const MemArena&) = delete;
    MemArena& operator=(const MemArena&) = delete;

    // A request larger than a chunk's usable space (chunk size - 4) stops the program,
    // in every build: handing it out would overrun the chunk.
    char* Alloc(size_t nBytes);
    void Reset();

private:
    void AddChunk();

    // The last one is the current chunk.
    std::vector<std::unique_ptr<char[]>> m_chunks;
    unsigned m_chunkSize;
};
