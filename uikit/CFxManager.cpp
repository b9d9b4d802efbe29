/*
 * Builds effect nodes from cached layout files, attaches them and schedules their removal. A call
 * goes through FindFxRes for the bytes, parses the layout on first use, instantiates it and starts
 * its timeline; the Play methods add the parent and position. The map entry of a name is the
 * shared state: bytes, parsed layout and the marks kept for replay. Entries are not erased here,
 * and std::map keeps references to them valid while others are inserted, so a method may hold one
 * across further loads.
 */
#include "uikit/CFxManager.h"

#include "engine/CLayoutCache.h"
#include "engine/CLayoutLoader.h"
#include "engine/CLogger.h"
#include "engine/CMoveToAction.h"
#include "engine/CSceneNode.h"
#include "engine/CTimeline.h"
#include "engine/CTimelineCache.h"
#include "engine/CWidget.h"
#include "engine/Geometry.h"
#include "engine/WorkerFileRead.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string_view>

namespace {

constexpr const char* REMOVE_KEY = "Remove";
constexpr float RADIANS_TO_DEGREES = 180.0f / 3.14159265358979323846f;

// Removal runs on the node's own schedule. The callback holds a plain pointer and adds no
// reference, so it does not keep the node alive.
void ScheduleRemove(CSceneNode* node, float seconds)
{
    node->ScheduleOnce(REMOVE_KEY, seconds, [node] { node->RemoveFromParent(true); });
}

} // namespace

CFxManager* CFxManager::Inst()
{
    static CFxManager s_Manager;
    return &s_Manager;
}

CFxManager::TFxResMap::iterator CFxManager::FindFxRes(const char* name, ILoadContext* ctx)
{
    // The map's transparent comparison lets a string_view be looked up without building a
    // std::string for a hit.
    auto found = m_mapFxRes.find(std::string_view(name));
    if (found == m_mapFxRes.end()) {
        std::vector<unsigned char> bytes;
        ReadFileOnWorker(name, bytes, ctx);
        // Another load may have stored the name meanwhile: its bytes stay.
        found = m_mapFxRes.find(std::string_view(name));
        if (found == m_mapFxRes.end()) {
            // From here on the local vector has been moved from, so the priming below reads the
            // stored bytes.
            found = m_mapFxRes.emplace(name, SFxRes { std::move(bytes), nullptr, {} }).first;
            const std::vector<unsigned char>& stored = found->second.Bytes;
            if (stored.empty())
                CLogger::Inst().Print("effect %s: missing or empty", name);
            else
                CTimelineCache::Inst().Prime(
                    name, reinterpret_cast<const char*>(stored.data()), stored.size());
        }
    }
    return found;
}

const unsigned char* CFxManager::GetFxRes(const char* name, ILoadContext* ctx)
{
    const std::vector<unsigned char>& bytes = FindFxRes(name, ctx)->second.Bytes;
    return bytes.empty() ? nullptr : bytes.data();
}

CSceneNode* CFxManager::CreateFx(const char* name, float* seconds, bool autoRemove, ILoadContext* ctx)
{
    if (!name || !*name)
        return nullptr;
    const auto found = FindFxRes(name, ctx);
    const std::string& file = found->first;
    SFxRes& res = found->second;
    if (res.Bytes.empty())
        return nullptr;
    // Left null after a failed parse, so the next call for that name asks the cache again.
    if (!res.Layout) {
        // Parsed once, through the cache, which logs bytes that are no layout.
        res.Layout = CLayoutCache::Inst().Get(file, reinterpret_cast<const char*>(res.Bytes.data()), res.Bytes.size());
        if (!res.Layout)
            return nullptr;
    }
    CSceneNode* node = CLayoutLoader::Instantiate(*res.Layout, file, ctx);
    if (!node)
        return nullptr;
    float duration = 0.0f;
    // The timeline loops, so the duration is the length of one pass and not an end: the effect
    // stays until something removes it.
    if (CTimeline* timeline = CTimelineCache::Inst().CreateTimeline(file)) {
        node->RunTimeline(timeline);
        timeline->Play(0, true);
        duration = static_cast<float>(timeline->GetDuration()) / CTimeline::FRAMES_PER_SECOND;
    }
    if (seconds)
        *seconds = duration;
    if (autoRemove)
        ScheduleRemove(node, duration);
    return node;
}

CSceneNode* CFxManager::CreateFx(const char* name, int ms, float* seconds, ILoadContext* ctx)
{
    float duration = 0.0f;
    CSceneNode* node = CreateFx(name, &duration, false, ctx);
    if (!node)
        return nullptr;
    if (seconds)
        *seconds = duration;
    // 1500 gives 1.5 seconds and 0 gives one pass of the timeline. A negative ms gives a negative
    // lifetime, which fails the test below, so no removal is scheduled.
    const float lifetime = ms != 0 ? static_cast<float>(ms) / 1000.0f : duration;
    if (lifetime > 0.0f)
        ScheduleRemove(node, lifetime);
    return node;
}

CSceneNode* CFxManager::PlayFx(const char* name, CSceneNode* parent, float* seconds, ILoadContext* ctx)
{
    if (!parent)
        return nullptr;
    // An ms of 0 makes the effect last one pass, the same time that is written to seconds.
    CSceneNode* node = CreateFx(name, 0, seconds, ctx);
    if (!node)
        return nullptr;
    parent->AddChild(node);
    node->SetPosition(parent->GetAnchorPointInPoints());
    return node;
}

CSceneNode* CFxManager::PlayFx(const char* name, CSceneNode* parent, int ms, ILoadContext* ctx)
{
    if (!parent)
        return nullptr;
    CSceneNode* node = CreateFx(name, ms, nullptr, ctx);
    if (!node)
        return nullptr;
    parent->AddChild(node);
    node->SetPosition(parent->GetAnchorPointInPoints());
    return node;
}

CSceneNode* CFxManager::TakeKeptMark(SFxRes& res, float& seconds)
{
    for (const TRetained<CSceneNode>& kept : res.Marks) {
        CSceneNode* node = kept.Get();
        // One reference means the list's own is the last. A mark still in a tree, or held
        // elsewhere, is passed over so that a running one is not restarted.
        if (node->GetParent() || node->GetRefCount() != 1)
            continue;
        // Off its parent by its removal, or with a parent taken off without a cleanup,
        // which leaves its removal waiting.
        node->UnscheduleAll();
        seconds = 0.0f;
        if (CTimeline* timeline = node->GetTimeline()) {
            timeline->Play(0, true);
            seconds = static_cast<float>(timeline->GetDuration()) / CTimeline::FRAMES_PER_SECOND;
        }
        return node;
    }
    return nullptr;
}

void CFxManager::PlayMark(const char* name, CSceneNode* parent, const SPoint& offset)
{
    if (!parent || !name || !*name)
        return;
    SFxRes& res = FindFxRes(name, nullptr)->second;
    float seconds = 0.0f;
    CSceneNode* node = TakeKeptMark(res, seconds);
    if (!node) {
        // Built without automatic removal, because the schedule below serves new and reused marks
        // alike.
        node = CreateFx(name, &seconds, false, nullptr);
        if (!node)
            return;
        // Built from an effect file, it holds no screen; a widget root could be
        // taken for a panel.
        node->SetDecoration(dynamic_cast<CWidget*>(node) == nullptr);
        // Past the limit a mark still plays but is not kept, so its node is not there for a later
        // replay.
        if (res.Marks.size() < MAX_KEPT_MARKS)
            res.Marks.emplace_back(node);
    }
    if (seconds > 0.0f)
        ScheduleRemove(node, seconds);
    parent->AddChild(node);
    node->SetPosition(parent->GetAnchorPointInPoints() + offset);
}

CSceneNode* CFxManager::PlayBoltFx(
    const char* name, CSceneNode* from, CSceneNode* to, unsigned ms, ILoadContext* ctx)
{
    // Looked up before the effect is made, so ends without a shared ancestor cost nothing; null
    // ends are caught there too.
    CSceneNode* common = GetCommonParent(from, to);
    if (!common)
        return nullptr;
    // A flight longer than an int of ms would otherwise turn into "never removed".
    const int lifetime = static_cast<int>(std::min<unsigned>(ms, INT_MAX));
    CSceneNode* fx = CreateFx(name, lifetime, nullptr, ctx);
    if (!fx)
        return nullptr;
    common->AddChild(fx);
    const SPoint a = GetRelativePosFromParent(from, common);
    const SPoint b = GetRelativePosFromParent(to, common);
    // Both points are in common's coordinates, where fx lives. For a d of (10, 10) the angle is
    // atan2(-10, 10), or -45 degrees: a quarter-circle's half turned anticlockwise.
    const SPoint d = b - a;
    fx->SetPosition(a);
    // Rotation is clockwise, so the effect's x axis points at the target.
    fx->SetRotation(std::atan2(-d.y, d.x) * RADIANS_TO_DEGREES);
    if (b.x < a.x)
        fx->SetScaleX(-1.0f);
    // The move and the scheduled removal are both timed from ms, so they have to be changed
    // together.
    fx->RunAction(std::make_unique<CMoveToAction>(static_cast<float>(ms) / 1000.0f, b));
    return fx;
}

// Counts the ancestors of both nodes, lifts the deeper one until the depths match, then climbs
// with both until they meet.
CSceneNode* CFxManager::GetCommonParent(CSceneNode* a, CSceneNode* b)
{
    if (!a || !b)
        return nullptr;
    int na = 0;
    for (CSceneNode* n = a->GetParent(); n; n = n->GetParent())
        ++na;
    int nb = 0;
    for (CSceneNode* n = b->GetParent(); n; n = n->GetParent())
        ++nb;
    // With a three levels down and b one, a climbs twice before both move together. If b is itself
    // above a, the climb stops at b, which is then the result.
    while ((na > 0 || nb > 0) && a != b) {
        if (nb < na) {
            a = a->GetParent();
            --na;
        } else if (na < nb) {
            b = b->GetParent();
            --nb;
        } else {
            a = a->GetParent();
            b = b->GetParent();
            --na;
            --nb;
        }
    }
    // Nodes of separate trees end at two different roots, which gives null.
    return a == b ? a : nullptr;
}

// Starts from the anchor point in node's own coordinates and moves it up one parent at a time by
// taking off the anchor and adding the position. With anchor (5, 5) and position (20, 30) the
// first step gives (20, 30); a parent with anchor (0, 0) at (100, 0) makes it (120, 30). If node
// is the ancestor, its own anchor point is returned.
SPoint CFxManager::GetRelativePosFromParent(CSceneNode* node, CSceneNode* ancestor)
{
    SPoint r = node->GetAnchorPointInPoints();
    // Stops at the top of the tree when ancestor is not above node.
    for (CSceneNode* n = node; n && n != ancestor; n = n->GetParent())
        r = r - n->GetAnchorPointInPoints() + n->GetPosition();
    return r;
}
