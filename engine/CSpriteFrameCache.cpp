/*
 * Turns a sheet's XML into frames looked up by name. AddSheet reads and parses the description,
 * gets the texture through the texture cache, and only then stores the frames and marks the sheet
 * as loaded, so a sheet that fails adds no frames and can be tried again. The frames of different
 * sheets share one map, and each frame retains its texture.
 */
#include "engine/CSpriteFrameCache.h"

#include "engine/CFileUtils.h"
#include "engine/CLogger.h"
#include "engine/CTextureCache.h"
#include "engine/XmlText.h"

#include <cmath>
#include <vector>

namespace {

// Sheets are flat: the root and its frames.
constexpr int MAX_SHEET_DEPTH = 4;

// A missing, malformed or non-finite attribute reads as 0, so one bad number does not fail the
// whole sheet.
float ReadFloat(const TiXmlElement* e, const char* name)
{
    double value = 0.0;
    if (e->QueryDoubleAttribute(name, &value) != TIXML_SUCCESS || !std::isfinite(value))
        return 0.0f;
    return static_cast<float>(value);
}

} // namespace

CSpriteFrameCache& CSpriteFrameCache::Inst()
{
    static CSpriteFrameCache* s_pInst = new CSpriteFrameCache();
    return *s_pInst;
}

bool CSpriteFrameCache::AddSheet(const std::string& path, ILoadContext* ctx)
{
    if (HasSheet(path))
        return true;
    std::vector<unsigned char> bytes;
    if (!CFileUtils::Inst().ReadAsset(path, bytes)) {
        CLogger::Inst().Print("sprite sheet %s: cannot be read", path.c_str());
        return false;
    }
    TiXmlDocument doc;
    if (!ParseXmlText(
            doc, reinterpret_cast<const char*>(bytes.data()), bytes.size(), path.c_str(), MAX_SHEET_DEPTH))
        return false;
    const TiXmlElement* root = doc.RootElement();
    const char* texturePath = root->Attribute("texture");
    if (!texturePath || !*texturePath) {
        CLogger::Inst().Print("sprite sheet %s: no texture", path.c_str());
        return false;
    }
    // The texture may switch to the worker and back; nothing of the document is
    // shared with another load.
    TRetained<CTexture> texture(CTextureCache::Inst().Add(texturePath, ctx));
    if (!texture)
        return false;
    // Another load may have added the sheet while the texture was decoded.
    if (HasSheet(path))
        return true;
    size_t count = 0;
    // Frames without a name use up the limit too, since continue still runs the increment.
    for (const TiXmlElement* f = root->FirstChildElement("Frame"); f && count < MAX_FRAMES_PER_SHEET;
         f = f->NextSiblingElement("Frame"), ++count) {
        const char* name = f->Attribute("name");
        if (!name || !*name)
            continue;
        // Names are shared by all sheets: a name already present is overwritten, so the frame
        // added last wins.
        SSpriteFrame& frame = m_Frames[name];
        frame.texture = texture;
        frame.origin = { ReadFloat(f, "x"), ReadFloat(f, "y") };
        // Keeps sizes from being negative: w="-96" gives a width of 96.
        frame.size = { std::fabs(ReadFloat(f, "w")), std::fabs(ReadFloat(f, "h")) };
    }
    m_Sheets.insert(path);
    return true;
}

// The pointer leads into the map: adding sheets does not move the frame, but Clear ends its life.
const SSpriteFrame* CSpriteFrameCache::Find(const std::string& frameName) const
{
    auto it = m_Frames.find(frameName);
    return it == m_Frames.end() ? nullptr : &it->second;
}

void CSpriteFrameCache::Clear()
{
    m_Sheets.clear();
    m_Frames.clear();
}
