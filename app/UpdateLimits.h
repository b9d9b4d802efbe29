#pragma once
// How large a hot update may be. A package is outside data: without bounds a small
// archive can unpack to fill the disk, or a download run on for ever. The limits are
// stored settings (read on the main thread when an update starts), with these defaults.
#include <cstdint>

struct SUpdateLimits
{
    static constexpr const char* MAX_PACKAGE_KEY = "UpdateMaxPackageBytes";
    static constexpr const char* MAX_ENTRY_KEY = "UpdateMaxEntryBytes";
    static constexpr const char* MAX_UNPACKED_KEY = "UpdateMaxUnpackedBytes";
    static constexpr const char* MAX_RATIO_KEY = "UpdateMaxCompressionRatio";

    // A downloaded package, whatever the server declares.
    uint64_t MaxPackageBytes = 256ull << 20;
    // One unpacked entry, and all entries of a package together.
    uint64_t MaxEntryBytes = 64ull << 20;
    uint64_t MaxUnpackedBytes = 512ull << 20;
    // Unpacked bytes per compressed byte of an entry; checked once an entry has passed
    // RATIO_FREE_BYTES, so that small runs of one byte stay allowed.
    uint64_t MaxCompressionRatio = 200;
    static constexpr uint64_t RATIO_FREE_BYTES = 1ull << 20;

    // The stored values; a key absent, not a whole number or 0 keeps its default.
    static SUpdateLimits FromSettings();
};
