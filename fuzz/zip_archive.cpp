// A downloaded hot-update package is outside data. Whatever its bytes, unpacking must
// neither crash nor read out of bounds, nothing may land outside the storage folder, and
// a package that fails leaves the storage folder as it was. The folder is emptied after
// each input.
#include "app/ZipPackage.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputLog.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// The storage folder holds one file from an earlier package, which a failed
// package must leave alone.
constexpr const char* KEPT = "kept.txt";

// Small limits: an input that unpacks to more is refused early, as a package past the
// real limits is, instead of spending the run writing it.
SUpdateLimits Limits()
{
    SUpdateLimits limits;
    limits.MaxEntryBytes = 256u << 10;
    limits.MaxUnpackedBytes = 1u << 20;
    return limits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    static const CTempDir s_Dir(CTempDir::InMemory());
    const fs::path top(s_Dir.Path());
    const fs::path storage = top / "storage";
    const std::string zip
        = s_Dir.Write("package.zip", std::string(reinterpret_cast<const char*>(data), size));
    s_Dir.Write("storage/kept.txt", "earlier");

    int last = -1;
    const bool unpacked = UnpackZipPackage(zip, storage.string(), Limits(), [&last](int percent) {
        FuzzCheck(percent >= 0 && percent < 100 && percent >= last, "progress out of order");
        last = percent;
    });

    // Beside the storage folder only the package itself is left.
    for (const fs::directory_entry& entry : fs::directory_iterator(top)) {
        const fs::path name = entry.path().filename();
        FuzzCheck(
            name == "package.zip" || name == "storage", "something was written beside the storage folder");
    }
    if (unpacked)
        FuzzAccepted();
    if (!unpacked) {
        size_t files = 0;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(storage)) {
            (void)entry;
            ++files;
        }
        FuzzCheck(files == 1 && fs::exists(storage / KEPT), "a failed package changed the storage folder");
    }
    std::error_code ec;
    fs::remove_all(storage, ec);
    return 0;
}
