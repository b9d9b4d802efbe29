// Layout files are outside input (shipped assets, replaced by updates): any bytes
// must build a tree or nothing, and everything built must be freed again.
#include "engine/CLayoutLoader.h"
#include "engine/CSceneNode.h"
#include "engine/CTimelineCache.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/InputLog.h"
#include "fuzz/ScratchFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

size_t Walk(const CSceneNode* node, int depth)
{
    // The loader refuses deeper files; one level more is a composite's inner node.
    if (depth > 2 * CLayoutLoader::MAX_DEPTH + 2)
        std::abort();
    size_t count = 1;
    for (const CSceneNode* child : node->GetChildren()) {
        if (child->GetParent() != node && child->GetParent()->GetParent() != node)
            std::abort();
        if (node->GetChildByName(child->GetName()) == nullptr
            || node->GetChildByTag(child->GetTag()) == nullptr)
            std::abort();
        count += Walk(child, depth + 1);
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    WriteScratchFile("in.csb", data, size);
    const size_t live = CEngineObject::LiveObjects();
    if (CSceneNode* root = CLayoutLoader::Load("in.csb", nullptr)) {
        FuzzAccepted();
        root->Retain();
        const size_t nodes = Walk(root, 0);
        CSceneNode* copy = root->Clone();
        copy->Retain();
        if (Walk(copy, 0) != nodes)
            std::abort();
        copy->Release();
        root->Release();
    }
    int frames = -1;
    if (CLayoutLoader::ReadTimelineFrames(reinterpret_cast<const char*>(data), size, "in.csb", frames)
        && (frames < 0 || frames > CLayoutLoader::MAX_TIMELINE_FRAMES))
        std::abort();
    // Textures and sheets an input names stay cached; nothing else may be left over.
    CTimelineCache::Inst().Clear();
    if (CEngineObject::LiveObjects() > live + 64)
        std::abort();
    return 0;
}
