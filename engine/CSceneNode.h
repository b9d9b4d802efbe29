#pragma once
// A node of the scene graph. Children keep the order they were added in: every
// lookup scans them in that order and returns the first match, and drawing (hit
// testing here) sorts them by local z, stably, so equal z keeps insertion order.
// A parent retains its children and a node retains its user object.
//
// Scheduled callbacks, actions and the timeline of a node advance only while it
// is part of the running scene and not paused. Main thread only.
#include "engine/CEngineObject.h"
#include "engine/Geometry.h"
#include "engine/TLiveCount.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CNodeAction;
class CTimeline;
class ILoadContext;

class CSceneNode : public CEngineObject, public TLiveCount<CSceneNode>
{
public:
    CSceneNode();
    ~CSceneNode() override;

    // Tree. A child that already has a parent is refused (and logged).
    void AddChild(CSceneNode* child);
    void AddChild(CSceneNode* child, int z);
    // cleanup also stops the actions and scheduled callbacks of the whole subtree.
    void RemoveFromParent(bool cleanup = true);
    void RemoveChild(CSceneNode* child, bool cleanup = true);
    void RemoveChildByTag(int tag, bool cleanup = true);
    void RemoveAllChildren(bool cleanup = true);
    CSceneNode* GetParent() const { return m_pParent; }
    // Composite widgets (scroll views) keep their children in an inner node; these
    // read and change that node's children.
    const std::vector<CSceneNode*>& GetChildren() const;
    size_t GetChildrenCount() const { return GetChildren().size(); }
    // Null beyond the last child.
    CSceneNode* GetChildAt(size_t index) const;
    CSceneNode* GetFirstChild() const { return GetChildAt(0); }
    CSceneNode* GetChildByName(const std::string& name) const;
    CSceneNode* GetChildByTag(int tag) const;
    // The same for a child that comes and goes (a mark, a replaced icon): its absence
    // is no missing widget, so strict lookups do not report it.
    CSceneNode* FindChildByTag(int tag) const;
    // Children sorted by local z, equal z in insertion order: the drawing order.
    std::vector<CSceneNode*> GetChildrenInDrawOrder() const;

    void SetName(const std::string& name) { m_Name = name; }
    const std::string& GetName() const { return m_Name; }
    void SetTag(int tag) { m_nTag = tag; }
    int GetTag() const { return m_nTag; }
    void SetLocalZOrder(int z) { m_nLocalZ = z; }
    int GetLocalZOrder() const { return m_nLocalZ; }

    // Geometry, in the parent's coordinates.
    void SetPosition(const SPoint& p) { m_Position = p; }
    void SetPosition(float x, float y) { m_Position = { x, y }; }
    void SetPositionX(float x) { m_Position.x = x; }
    void SetPositionY(float y) { m_Position.y = y; }
    const SPoint& GetPosition() const { return m_Position; }
    float GetPositionX() const { return m_Position.x; }
    float GetPositionY() const { return m_Position.y; }
    // Anchor as fractions of the content size.
    void SetAnchorPoint(const SPoint& a) { m_Anchor = a; }
    const SPoint& GetAnchorPoint() const { return m_Anchor; }
    SPoint GetAnchorPointInPoints() const;
    virtual void SetContentSize(const SSize& size);
    const SSize& GetContentSize() const { return m_ContentSize; }
    void SetScale(float s) { m_ScaleX = m_ScaleY = s; }
    void SetScaleX(float s) { m_ScaleX = s; }
    void SetScaleY(float s) { m_ScaleY = s; }
    float GetScaleX() const { return m_ScaleX; }
    float GetScaleY() const { return m_ScaleY; }
    // Degrees, clockwise.
    void SetRotation(float degrees) { m_fRotation = degrees; }
    float GetRotation() const { return m_fRotation; }
    void SetVisible(bool visible)
    {
        if (m_bVisible != visible)
            ++s_nTreeChanges;
        m_bVisible = visible;
    }
    bool IsVisible() const { return m_bVisible; }
    void SetOpacity(uint8_t opacity) { m_nOpacity = opacity; }
    uint8_t GetOpacity() const { return m_nOpacity; }
    // Tint; its alpha is not used (opacity is separate).
    void SetColor(const SColor& c) { m_Color = c; }
    const SColor& GetColor() const { return m_Color; }

    // Retains the new object, then releases the old one.
    void SetUserObject(CEngineObject* object);
    // Lets go of object, when it is the user object, without releasing it: for one that
    // is being destroyed while this node still holds it.
    void ForgetUserObject(const CEngineObject* object);
    CEngineObject* GetUserObject() const { return m_pUserObject; }

    // The context of the load that builds the node; composite widgets pass it on
    // to their inner children. Only used while that load runs.
    virtual void setLoadContext(ILoadContext* ctx);
    ILoadContext* GetLoadContext() const { return m_pLoadContext; }

    // Counts the nodes made and destroyed, the children added and removed and the
    // visibility changes of every node: a look that reads only these finds the same
    // while the count stays. A decoration coming and going is not counted.
    static unsigned long long GetTreeChanges() { return s_nTreeChanges; }
    // A decoration: a plain node (no widget) whose subtree holds no screen and no
    // widget anybody looks up, such as an effect's mark on a button. Adding it to a
    // parent or removing it changes nothing a look of the screens, their panels or
    // their lists reads, so it is no tree change.
    void SetDecoration(bool decoration) { m_bDecoration = decoration; }
    bool IsDecoration() const { return m_bDecoration; }

    // Running: part of the scene the frame driver runs.
    bool IsRunning() const { return m_bRunning; }
    void Pause();
    void Resume();
    // Whether the frame driver advances this node's callbacks and actions now.
    bool IsTicking() const { return m_bRunning && !m_bPaused; }

    // Scheduled callbacks, by key: a key in use is replaced.
    void Schedule(const std::string& key, std::function<void(float)> everyFrame);
    void ScheduleOnce(const std::string& key, float seconds, std::function<void()> once);
    void Unschedule(const std::string& key);
    void UnscheduleAll();
    bool IsScheduled(const std::string& key) const;

    // The node owns the action from here on.
    void RunAction(std::unique_ptr<CNodeAction> action);
    void StopAllActions();
    size_t GetActionCount() const { return m_Actions.size(); }
    // Retains the timeline, which moves while the node ticks; null stops it. The one
    // replaced stops where it is.
    void RunTimeline(CTimeline* timeline);
    CTimeline* GetTimeline() const { return m_pTimeline; }
    // The frame driver's step of the actions.
    void StepActions(float dt);

    // A deep copy of the subtree: properties, children, texts and states; no parent,
    // user object, actions, timeline or schedule. Nobody owns the copy yet.
    CSceneNode* Clone() const;

    // Node point to world point and back (position, anchor and scale; rotation is
    // not drawn headless and is ignored). False when a scale on the way is 0.
    SPoint ToWorld(const SPoint& local) const;
    bool ToLocal(const SPoint& world, SPoint& local) const;

    // Room for count more children, so that a tree built at once grows each list once.
    void ReserveChildren(size_t count)
    {
        CSceneNode* holder = GetContentHolder();
        holder->m_Children.reserve(holder->m_Children.size() + count);
    }

    // Called with the running flag on the way in and out of the running scene.
    void EnterRunning();
    void ExitRunning();

protected:
    // Copies properties only: the copy is not in a tree.
    CSceneNode(const CSceneNode& other);

    virtual void OnEnter() { }
    virtual void OnExit() { }
    // After the node was added to a parent (widgets apply their percent layout).
    virtual void OnAddedToParent() { }
    // After a child was added to or removed from this very node (stacked layouts).
    virtual void OnChildrenChanged() { }
    // The node whose children GetChildren and AddChild use.
    virtual CSceneNode* GetContentHolder() { return this; }
    virtual const CSceneNode* GetContentHolder() const { return this; }
    virtual CSceneNode* CloneSelf() const;
    virtual void CloneChildrenInto(CSceneNode* copy) const;
    // Adds to this very node, not to its content holder (composites' inner nodes).
    void AddOwnChild(CSceneNode* child, int z);

private:
    // f on each child there was when called, whatever f does to the children.
    template <class F> void ForEachOfTheChildren(F f);
    void Cleanup();
    void ForgetActions();
    void LeaveActionList();
    // Tells the timeline whether the node ticks now.
    void TellTimelineTicking();

    std::string m_Name;
    int m_nTag = -1;
    int m_nLocalZ = 0;
    CSceneNode* m_pParent = nullptr;
    std::vector<CSceneNode*> m_Children;
    SPoint m_Position;
    SPoint m_Anchor;
    SSize m_ContentSize;
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    float m_fRotation = 0.0f;
    bool m_bVisible = true;
    uint8_t m_nOpacity = 255;
    SColor m_Color;
    CEngineObject* m_pUserObject = nullptr;
    ILoadContext* m_pLoadContext = nullptr;
    bool m_bRunning = false;
    bool m_bPaused = false;
    bool m_bScheduled = false;
    bool m_bInActionList = false;
    bool m_bStepping = false;
    bool m_bDecoration = false;
    std::vector<std::unique_ptr<CNodeAction>> m_Actions;
    // Actions stopped while they were stepping; deleted once the step is over.
    std::vector<std::unique_ptr<CNodeAction>> m_Retired;
    CTimeline* m_pTimeline = nullptr;
    static inline unsigned long long s_nTreeChanges = 0;
};
