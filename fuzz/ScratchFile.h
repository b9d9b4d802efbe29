#pragma once
// The file readers take names, not memory, so a fuzz input goes through one
// scratch file in a folder of its own (in memory where possible), removed when the
// process ends. The folder is
// the first asset root; behind it come the game's own assets when the target asks
// for them (on its first write), so a fuzzed table meets the real ones it refers to.
// Each write first removes the file the previous input wrote, so one input's file
// never stands in for a table of the next.
#include "engine/CFileUtils.h"
#include "tests/support/TempDir.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

inline const CTempDir& ScratchDir(bool overAssets = false)
{
    static const CTempDir s_Dir(CTempDir::InMemory());
    static const bool s_Rooted = [overAssets] {
        if (overAssets)
            CFileUtils::Inst().SetSearchRoots({ s_Dir.Path(), "assets/" });
        else
            CFileUtils::Inst().SetSearchRoots({ s_Dir.Path() });
        return true;
    }();
    (void)s_Rooted;
    return s_Dir;
}

inline void WriteScratchFile(const char* name, const uint8_t* data, size_t size, bool overAssets = false)
{
    const CTempDir& dir = ScratchDir(overAssets);
    static std::string s_Last;
    if (!s_Last.empty() && s_Last != name)
        std::remove((dir.Path() + s_Last).c_str());
    s_Last = name;
    dir.Write(name, std::string(reinterpret_cast<const char*>(data), size));
    // Each input replaces the file, as an update would.
    CFileUtils::Inst().NoteAssetsChanged();
}
