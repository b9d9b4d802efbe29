#pragma once
// Named frames of sprite sheets. A sheet's description file is read on the calling
// thread; its texture goes through the texture cache with the load context. The
// description is our XML:
//   <SpriteSheet texture="ui/common.png">
//     <Frame name="btn_ok.png" x="0" y="0" w="96" h="48"/>
//   </SpriteSheet>
// Main thread only.
#include "engine/CTexture.h"
#include "engine/Geometry.h"
#include "engine/TRetained.h"

#include <map>
#include <set>
#include <string>

class ILoadContext;

struct SSpriteFrame
{
    TRetained<CTexture> texture;
    SPoint origin;
    SSize size;
};

class CSpriteFrameCache
{
public:
    // A sheet lists at most this many frames; the rest are ignored.
    static constexpr size_t MAX_FRAMES_PER_SHEET = 4096;

    static CSpriteFrameCache& Inst();

    // Loads a sheet once; false when its description or texture cannot be read.
    bool AddSheet(const std::string& path, ILoadContext* ctx);
    bool HasSheet(const std::string& path) const { return m_Sheets.count(path) != 0; }
    const SSpriteFrame* Find(const std::string& frameName) const;
    void Clear();

private:
    CSpriteFrameCache() = default;

    std::set<std::string> m_Sheets;
    std::map<std::string, SSpriteFrame> m_Frames;
};
