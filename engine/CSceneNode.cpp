/*
 * Implements the scene tree: ownership of children, the running state, schedules and actions,
 * cloning and coordinate conversion. A parent holds a reference on each child, while the child
 * points back with a plain pointer. AddChild and the lookups go through GetContentHolder, so a
 * composite can keep its content in an inner node; AddOwnChild acts on the node itself. Entering
 * and leaving the running state spreads from a node to its children. The scheduler hears of a node
 * once it schedules something or runs an action, and the destructor takes it off again.
 */
#include "engine/CSceneNode.h"

#include "engine/CLogger.h"
#include "engine/CLookupReport.h"
#include "engine/CNodeAction.h"
#include "engine/CScheduler.h"
#include "engine/CTimeline.h"
#include "engine/EngineThread.h"
#include "engine/TRetained.h"

#include <algorithm>
#include <cassert>

CSceneNode::CSceneNode()
{
    assert(IsEngineThread());
    // Raised when a node is made, copied or destroyed and when a child that is not a decoration
    // comes or goes, so an unchanged count means none of these happened.
    ++s_nTreeChanges;
}

// Copies looks and placement only. Parent, children, user object, load context, schedules, actions
// and timeline are left out, as they belong to the original; CloneChildrenInto supplies the
// children.
CSceneNode::CSceneNode(const CSceneNode& other)
    : CEngineObject(other)
    , TLiveCount<CSceneNode>(other)
    , m_Name(other.m_Name)
    , m_nTag(other.m_nTag)
    , m_nLocalZ(other.m_nLocalZ)
    , m_Position(other.m_Position)
    , m_Anchor(other.m_Anchor)
    , m_ContentSize(other.m_ContentSize)
    , m_ScaleX(other.m_ScaleX)
    , m_ScaleY(other.m_ScaleY)
    , m_fRotation(other.m_fRotation)
    , m_bVisible(other.m_bVisible)
    , m_nOpacity(other.m_nOpacity)
    , m_Color(other.m_Color)
{
    assert(IsEngineThread());
    ++s_nTreeChanges;
}

CSceneNode::~CSceneNode()
{
    ++s_nTreeChanges;
    // Children first lose their parent, so none of them looks back at a node
    // half destroyed.
    std::vector<CSceneNode*> children;
    children.swap(m_Children);
    for (CSceneNode* child : children) {
        child->m_pParent = nullptr;
        child->Release();
    }
    // The scheduler was given this pointer, which is about to become invalid.
    if (m_bScheduled)
        CScheduler::Inst().Forget(this);
    ForgetActions();
    // The field is cleared before the release, so code run by the release finds no user object
    // here.
    if (CEngineObject* user = std::exchange(m_pUserObject, nullptr))
        user->Release();
}

void CSceneNode::LeaveActionList()
{
    if (m_bInActionList) {
        CScheduler::Inst().RemoveActionNode(this);
        m_bInActionList = false;
    }
}

void CSceneNode::ForgetActions()
{
    LeaveActionList();
    m_Actions.clear();
    RunTimeline(nullptr);
}

void CSceneNode::AddChild(CSceneNode* child)
{
    if (child)
        AddChild(child, child->GetLocalZOrder());
}

void CSceneNode::AddChild(CSceneNode* child, int z)
{
    GetContentHolder()->AddOwnChild(child, z);
}

void CSceneNode::AddOwnChild(CSceneNode* child, int z)
{
    assert(IsEngineThread());
    if (!child || child == this)
        return;
    // A node is not moved implicitly: it has to leave its old parent first.
    if (child->m_pParent) {
        CLogger::Inst().Print(
            "node '%s' already has a parent, not added to '%s'", child->m_Name.c_str(), m_Name.c_str());
        return;
    }
    child->Retain();
    child->m_pParent = this;
    child->m_nLocalZ = z;
    m_Children.push_back(child);
    if (!child->m_bDecoration)
        ++s_nTreeChanges;
    // The child is fully linked before the first callback. It then starts running if this node
    // does, and the layout hook comes last; under a node that is not running, the child waits for
    // EnterRunning.
    child->OnAddedToParent();
    if (m_bRunning)
        child->EnterRunning();
    OnChildrenChanged();
}

void CSceneNode::RemoveFromParent(bool cleanup)
{
    if (m_pParent)
        m_pParent->RemoveChild(this, cleanup);
}

void CSceneNode::RemoveChild(CSceneNode* child, bool cleanup)
{
    assert(IsEngineThread());
    if (!child || child->m_pParent == nullptr)
        return;
    // A child of a scroll view's inner node is removed there.
    CSceneNode* parent = child->m_pParent;
    // Accepts a child of this node or of its content holder. A deeper descendant is ignored.
    if (parent != this && parent != GetContentHolder())
        return;
    auto it = std::find(parent->m_Children.begin(), parent->m_Children.end(), child);
    // Reached when a callback asks to remove a child whose removal is under way: it has left the
    // list, but its parent pointer is still set.
    if (it == parent->m_Children.end())
        return;
    // Leaves the list before ExitRunning and Cleanup, so their callbacks no longer find it among
    // the children, though it can still reach its parent.
    parent->m_Children.erase(it);
    if (!child->m_bDecoration)
        ++s_nTreeChanges;
    if (child->m_bRunning)
        child->ExitRunning();
    if (cleanup)
        child->Cleanup();
    child->m_pParent = nullptr;
    // Kept until the parent has laid out the rest: the release may free it.
    TRetained<CSceneNode> gone(child);
    child->Release();
    parent->OnChildrenChanged();
}

void CSceneNode::RemoveChildByTag(int tag, bool cleanup)
{
    RemoveChild(GetChildByTag(tag), cleanup);
}

void CSceneNode::RemoveAllChildren(bool cleanup)
{
    CSceneNode* holder = GetContentHolder();
    // Reads the list afresh each round because removal runs callbacks that may change it. Taking
    // the last child shifts no others.
    while (!holder->m_Children.empty())
        holder->RemoveChild(holder->m_Children.back(), cleanup);
}

void CSceneNode::Cleanup()
{
    StopAllActions();
    UnscheduleAll();
    // Own children: a composite's inner node carries the rest.
    for (CSceneNode* child : m_Children)
        child->Cleanup();
}

const std::vector<CSceneNode*>& CSceneNode::GetChildren() const
{
    return GetContentHolder()->m_Children;
}

CSceneNode* CSceneNode::GetChildAt(size_t index) const
{
    const std::vector<CSceneNode*>& children = GetChildren();
    if (index < children.size())
        return children[index];
    if (CLookupReport::Inst().IsStrict())
        CLookupReport::Inst().Record(m_Name, "[" + std::to_string(index) + "]");
    return nullptr;
}

CSceneNode* CSceneNode::GetChildByName(const std::string& name) const
{
    // Among children of the same name, the one added first wins.
    for (CSceneNode* child : GetChildren())
        if (child->m_Name == name)
            return child;
    if (CLookupReport::Inst().IsStrict())
        CLookupReport::Inst().Record(m_Name, name);
    return nullptr;
}

// The quiet lookup: a miss is not recorded even in strict mode. GetChildByTag adds the record.
CSceneNode* CSceneNode::FindChildByTag(int tag) const
{
    for (CSceneNode* child : GetChildren())
        if (child->m_nTag == tag)
            return child;
    return nullptr;
}

CSceneNode* CSceneNode::GetChildByTag(int tag) const
{
    if (CSceneNode* child = FindChildByTag(tag))
        return child;
    if (CLookupReport::Inst().IsStrict())
        CLookupReport::Inst().Record(m_Name, "#" + std::to_string(tag));
    return nullptr;
}

std::vector<CSceneNode*> CSceneNode::GetChildrenInDrawOrder() const
{
    std::vector<CSceneNode*> order = m_Children;
    // The sort is stable, so equal z values keep the order of adding: children with z 0, 1, 0 come
    // out as first, third, second.
    std::stable_sort(order.begin(), order.end(),
        [](const CSceneNode* a, const CSceneNode* b) { return a->m_nLocalZ < b->m_nLocalZ; });
    return order;
}

SPoint CSceneNode::GetAnchorPointInPoints() const
{
    return { m_Anchor.x * m_ContentSize.width, m_Anchor.y * m_ContentSize.height };
}

void CSceneNode::SetContentSize(const SSize& size)
{
    m_ContentSize = size;
}

void CSceneNode::SetUserObject(CEngineObject* object)
{
    // Retained before the old one is released, so setting the same object again cannot free it in
    // between.
    if (object)
        object->Retain();
    if (CEngineObject* old = std::exchange(m_pUserObject, object))
        old->Release();
}

// Clears the pointer without a Release; SetUserObject(nullptr) also gives the reference back.
void CSceneNode::ForgetUserObject(const CEngineObject* object)
{
    if (m_pUserObject == object)
        m_pUserObject = nullptr;
}

void CSceneNode::setLoadContext(ILoadContext* ctx)
{
    m_pLoadContext = ctx;
}

void CSceneNode::Pause()
{
    m_bPaused = true;
    TellTimelineTicking();
}

void CSceneNode::Resume()
{
    m_bPaused = false;
    TellTimelineTicking();
}

// Has to follow each change of the running or paused state and each new timeline, because the
// timeline is told of the state here rather than asking for it.
void CSceneNode::TellTimelineTicking()
{
    if (m_pTimeline)
        m_pTimeline->SetTicking(IsTicking());
}

void CSceneNode::EnterRunning()
{
    // A node enters before its children and exits after them, so its OnEnter and OnExit enclose
    // theirs.
    m_bRunning = true;
    TellTimelineTicking();
    OnEnter();
    ForEachOfTheChildren([this](CSceneNode* child) {
        // A child added by OnEnter is already running, since AddOwnChild starts it under a running
        // node; without this test it would enter twice.
        if (child->m_pParent == this && !child->m_bRunning)
            child->EnterRunning();
    });
}

void CSceneNode::ExitRunning()
{
    ForEachOfTheChildren([this](CSceneNode* child) {
        if (child->m_pParent == this && child->m_bRunning)
            child->ExitRunning();
    });
    m_bRunning = false;
    TellTimelineTicking();
    OnExit();
}

template <class F> void CSceneNode::ForEachOfTheChildren(F f)
{
    // A copy: a child entering or leaving may change its parent's children. On the
    // stack for the usual few, so that an effect coming and going allocates nothing
    // for it.
    constexpr size_t FEW = 16;
    CSceneNode* few[FEW];
    std::vector<CSceneNode*> many;
    const size_t count = m_Children.size();
    CSceneNode* const* own = few;
    // 16 children still fit the array; 17 go to the vector.
    if (count <= FEW) {
        std::copy(m_Children.begin(), m_Children.end(), few);
    } else {
        many = m_Children;
        own = many.data();
    }
    for (size_t i = 0; i < count; ++i)
        f(own[i]);
}

void CSceneNode::Schedule(const std::string& key, std::function<void(float)> everyFrame)
{
    // Stays set even after everything is unscheduled. It only spares nodes that never scheduled
    // anything the calls into the scheduler.
    m_bScheduled = true;
    CScheduler::Inst().Schedule(this, key, std::move(everyFrame));
}

void CSceneNode::ScheduleOnce(const std::string& key, float seconds, std::function<void()> once)
{
    m_bScheduled = true;
    CScheduler::Inst().ScheduleOnce(this, key, seconds, std::move(once));
}

void CSceneNode::Unschedule(const std::string& key)
{
    if (m_bScheduled)
        CScheduler::Inst().Unschedule(this, key);
}

void CSceneNode::UnscheduleAll()
{
    if (m_bScheduled)
        CScheduler::Inst().UnscheduleAll(this);
}

bool CSceneNode::IsScheduled(const std::string& key) const
{
    return m_bScheduled && CScheduler::Inst().IsScheduled(this, key);
}

void CSceneNode::RunAction(std::unique_ptr<CNodeAction> action)
{
    if (!action)
        return;
    action->Start(this);
    m_Actions.push_back(std::move(action));
    // The scheduler lists the node once, however many actions it runs.
    if (!m_bInActionList) {
        m_bInActionList = true;
        CScheduler::Inst().AddActionNode(this);
    }
}

void CSceneNode::StopAllActions()
{
    // The call may come from the action being stepped, which must not be destroyed inside its own
    // Step. m_Retired keeps it until StepActions is done.
    if (m_bStepping) {
        for (auto& action : m_Actions)
            m_Retired.push_back(std::move(action));
    }
    // The node stays on the scheduler's action list; StepActions takes it off when it finds no
    // actions left.
    m_Actions.clear();
}

void CSceneNode::RunTimeline(CTimeline* timeline)
{
    // Retained first, so passing the timeline that is already set does not free it.
    if (timeline)
        timeline->Retain();
    if (CTimeline* old = std::exchange(m_pTimeline, timeline)) {
        // Others may hold the old timeline, so it is told to stop rather than left to end with the
        // release.
        old->SetTicking(false);
        old->Release();
    }
    TellTimelineTicking();
}

void CSceneNode::StepActions(float dt)
{
    // A node whose actions are over costs the frames nothing until it gets another.
    if (m_Actions.empty()) {
        LeaveActionList();
        return;
    }
    // An action may remove this node from its parent; it lives until the step ends.
    TRetained<CSceneNode> keep(this);
    m_bStepping = true;
    // Goes by index and reads the size each time, because a step may run another action and make
    // the vector reallocate.
    for (size_t i = 0; i < m_Actions.size(); ++i) {
        CNodeAction* action = m_Actions[i].get();
        // Actions of one node run side by side, so the leftover time that Step returns has no
        // successor to go to and is dropped.
        if (!action->IsDone())
            action->Step(dt);
    }
    m_bStepping = false;
    m_Retired.clear();
    // Finished actions are erased only after the loop, so the indexes hold while it runs.
    m_Actions.erase(std::remove_if(m_Actions.begin(), m_Actions.end(),
                        [](const std::unique_ptr<CNodeAction>& a) { return a->IsDone(); }),
        m_Actions.end());
    if (m_Actions.empty())
        LeaveActionList();
}

// CloneSelf is the part a subclass overrides to produce its own type. The copy has no parent and
// is not running.
CSceneNode* CSceneNode::Clone() const
{
    CSceneNode* copy = CloneSelf();
    CloneChildrenInto(copy);
    return copy;
}

CSceneNode* CSceneNode::CloneSelf() const
{
    return new CSceneNode(*this);
}

void CSceneNode::CloneChildrenInto(CSceneNode* copy) const
{
    // Reading and adding both go through the content holder, so the content of a composite goes to
    // the copy's own holder.
    for (const CSceneNode* child : GetChildren())
        copy->AddChild(child->Clone(), child->GetLocalZOrder());
}

SPoint CSceneNode::ToWorld(const SPoint& local) const
{
    SPoint p = local;
    // Climbs to the root, at each level scaling about the anchor and adding the position. With
    // position 100, scale 2 and an anchor offset of 10, local x 15 becomes 100 + 2 * (15 - 10) =
    // 110.
    for (const CSceneNode* n = this; n; n = n->m_pParent) {
        const SPoint a = n->GetAnchorPointInPoints();
        p = { n->m_Position.x + n->m_ScaleX * (p.x - a.x), n->m_Position.y + n->m_ScaleY * (p.y - a.y) };
    }
    return p;
}

// Undoes ToWorld from the root down: the recursion first brings the point into the parent's space,
// then this node's step is reversed. In the same example, 110 gives (110 - 100) / 2 + 10 = 15.
bool CSceneNode::ToLocal(const SPoint& world, SPoint& local) const
{
    SPoint p = world;
    if (m_pParent && !m_pParent->ToLocal(world, p))
        return false;
    // A scale of 0 cannot be undone. One such ancestor makes the whole conversion fail, and local
    // is then left unchanged.
    if (m_ScaleX == 0.0f || m_ScaleY == 0.0f)
        return false;
    const SPoint a = GetAnchorPointInPoints();
    local = { (p.x - m_Position.x) / m_ScaleX + a.x, (p.y - m_Position.y) / m_ScaleY + a.y };
    return true;
}
