#pragma once
// The file readers take names, not memory, so a fuzz input goes through one
// scratch file in a folder of its own (the only asset root), removed when the
// process ends.
#include "engine/CFileUtils.h"
#include "tests/support/TempDir.h"

#include <cstddef>
#include <cstdint>
#include <string>

inline void WriteScratchFile(const char* name, const uint8_t* data, size_t size)
{
    static const CTempDir s_Dir;
    static const bool s_Rooted = [] {
        CFileUtils::Inst().SetSearchRoots({ s_Dir.Path() });
        return true;
    }();
    (void)s_Rooted;
    s_Dir.Write(name, std::string(reinterpret_cast<const char*>(data), size));
}
