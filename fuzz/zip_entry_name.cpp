// Archive entry names against a model of their rules, written here from the rules rather
// than from the code: a name is refused when it is empty, holds a NUL, or has an empty or
// ".." component once one trailing '/' (a folder) is set aside, '/' and '\\' both
// separating. Whatever the check lets through must stay inside the folder it is unpacked
// into, however the name is resolved.
#include "app/ZipEntryName.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/InputLog.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

bool ModelSafe(const std::string& name)
{
    if (name.empty() || name.find('\0') != std::string::npos)
        return false;
    std::string rest = name;
    if (rest.back() == '/')
        rest.pop_back();
    std::vector<std::string> parts(1);
    for (char c : rest) {
        if (c == '/' || c == '\\')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    for (const std::string& part : parts)
        if (part.empty() || part == "..")
            return false;
    return true;
}

// Inside root both as written and with backslashes read as separators.
bool StaysInside(const std::string& name)
{
    const std::filesystem::path root("/storage/root");
    std::string slashed = name;
    for (char& c : slashed)
        if (c == '\\')
            c = '/';
    for (const std::string& form : { name, slashed }) {
        const std::filesystem::path full = (root / form).lexically_normal();
        const std::filesystem::path rel = full.lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..")
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    const std::string name(reinterpret_cast<const char*>(data), size);
    const bool safe = IsSafeZipEntryName(name);
    if (safe != ModelSafe(name)) {
        std::fprintf(stderr, "zip_entry_name: the check says %d, the rules %d\n", safe, !safe);
        std::abort();
    }
    if (safe)
        FuzzAccepted();
    if (safe && !StaysInside(name)) {
        std::fprintf(stderr, "zip_entry_name: an accepted name leaves the folder\n");
        std::abort();
    }
    return 0;
}
