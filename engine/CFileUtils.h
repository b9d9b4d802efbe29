#pragma once
// Headless stand-in for the engine's file access: asset roots searched in order,
// whole-file reads as bytes or text and the writable folder. Thread-safe, since
// the data tables load on the worker while the main thread may read other files.
#include "engine/DefaultInitAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class CFileUtils
{
public:
    // No asset file comes close to this; anything larger is refused rather than
    // read into memory.
    static constexpr size_t MAX_FILE_SIZE = 64u * 1024u * 1024u;

    static CFileUtils& Inst();

    // Asset roots in search order; the first root holding a file wins. A change
    // of the roots is a change of the assets (NoteAssetsChanged).
    void SetSearchRoots(std::vector<std::string> roots);
    void AddSearchRoot(const std::string& dir, bool front);
    std::vector<std::string> GetSearchRoots() const;

    // Asset files change only by an update's install (or a test standing for one),
    // which says so here once its files are in place. A cache of what it parsed
    // from a file trusts it without reading the file again while the generation is
    // the one it read the file in; the generation never returns to an earlier value.
    uint64_t GetAssetGeneration() const { return m_nAssetGeneration.load(std::memory_order_acquire); }
    void NoteAssetsChanged() { m_nAssetGeneration.fetch_add(1, std::memory_order_acq_rel); }

    // Always ends with '/'; the folder is created when first asked for.
    void SetWritablePath(const std::string& dir);
    std::string GetWritablePath() const;

    // An absolute name is returned unchanged; otherwise the first root holding a
    // regular file of that name, or "" when none does.
    std::string FullPathForFile(const std::string& name) const;
    bool IsFileExist(const std::string& name) const;
    // The names (from their root, '/' between folders) of the regular files below the
    // asset roots, each once, sorted. A folder that cannot be read is skipped; links
    // to folders are not followed.
    std::vector<std::string> ListFiles() const;

    // The whole file; false (and out empty) when it is missing, unreadable or
    // larger than MAX_FILE_SIZE.
    bool ReadBytes(const std::string& name, std::vector<unsigned char>& out) const;
    bool ReadBytes(const std::string& name, std::vector<char>& out) const;
    bool ReadBytes(const std::string& name, TReadBuffer& out) const;
    bool ReadText(const std::string& name, std::string& out) const;

    // A name read from data (a table cell, a layout's reference) names a file below
    // the asset roots: one that is absolute or steps out of its root with ".." is
    // refused with a log line, and the read fails as for a missing file.
    static bool IsAssetName(const std::string& name);
    bool ReadAsset(const std::string& name, std::vector<unsigned char>& out) const;

private:
    CFileUtils();

    std::string FullPathLocked(const std::string& name) const;
    // OpenRegular's results other than a descriptor.
    static constexpr int NotFound = -1;
    static constexpr int Unreadable = -2;
    // Opens the file that FullPathForFile would name, taking its size from the open
    // file; path is the one tried last.
    int OpenRegular(const std::string& name, std::string& path, size_t& size) const;
    template <typename TBuffer> bool ReadWhole(const std::string& name, TBuffer& out) const;

    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Roots;
    std::string m_WritablePath;
    // From 1, so that 0 can stand for bytes never checked against a file.
    std::atomic<uint64_t> m_nAssetGeneration { 1 };
};
