#pragma once

#include "engine/TRetained.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CLayoutTemplate;
class CSceneNode;
class ILoadContext;
struct SPoint;

// Plays effects: layout files with a looping timeline. Each effect file is read
// once per process and its bytes kept; every effect is built from them. Main
// thread only, except the file read of a cache miss, which a load context moves
// to the load worker.
class CFxManager
{
public:
    static CFxManager* Inst();

    // The cached bytes of an effect file, or null when it is missing or empty
    // (remembered, so the file is not tried again).
    const unsigned char* GetFxRes(const char* name, ILoadContext* ctx);
    // A new effect node, not attached, with its duration written to *seconds.
    // With autoRemove it leaves its parent once that duration has run.
    CSceneNode* CreateFx(const char* name, float* seconds, bool autoRemove, ILoadContext* ctx);
    // Lifetime in ms: > 0 that long, 0 the timeline's duration, < 0 forever.
    CSceneNode* CreateFx(const char* name, int ms, float* seconds, ILoadContext* ctx);
    // An effect attached to parent at parent's anchor point.
    CSceneNode* PlayFx(const char* name, CSceneNode* parent, float* seconds, ILoadContext* ctx);
    CSceneNode* PlayFx(const char* name, CSceneNode* parent, int ms, ILoadContext* ctx);
    // A mark: the effect attached to parent at parent's anchor point moved by offset,
    // for its timeline's duration. Nobody else gets its node, so a node whose time has
    // run is kept and played again: a mark shown again and again builds nothing anew.
    // A mark whose root is a plain node is a decoration (CSceneNode::SetDecoration).
    void PlayMark(const char* name, CSceneNode* parent, const SPoint& offset);
    // An effect flying from one node to another in ms milliseconds, attached to
    // their nearest common ancestor; null when they share none.
    CSceneNode* PlayBoltFx(
        const char* name, CSceneNode* from, CSceneNode* to, unsigned ms, ILoadContext* ctx);

    // The nearest node that both are or descend from; null across trees.
    static CSceneNode* GetCommonParent(CSceneNode* a, CSceneNode* b);
    // node's anchor point in ancestor's coordinates. Scale and rotation on the
    // way are not taken into account.
    static SPoint GetRelativePosFromParent(CSceneNode* node, CSceneNode* ancestor);

private:
    // Marks of one name kept for their next play.
    static constexpr size_t MAX_KEPT_MARKS = 8;

    // An effect file's bytes and, once an effect was built from them, their parsed
    // form: the bytes of a name never change, so every later effect is built
    // without looking them up again. The marks of the name that were built.
    struct SFxRes
    {
        std::vector<unsigned char> Bytes;
        std::shared_ptr<const CLayoutTemplate> Layout;
        std::vector<TRetained<CSceneNode>> Marks;
    };
    using TFxResMap = std::map<std::string, SFxRes, std::less<>>;

    CFxManager() = default;
    TFxResMap::iterator FindFxRes(const char* name, ILoadContext* ctx);
    // A kept mark of res that is in no tree and held by nobody else, made as built
    // again; null when there is none.
    static CSceneNode* TakeKeptMark(SFxRes& res, float& seconds);

    TFxResMap m_mapFxRes;
};
