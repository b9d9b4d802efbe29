#pragma once

#include "engine/CEngineObject.h"
#include "engine/TLiveCount.h"

class CSceneNode;
class CWidget;
class ILoadContext;

// Base of every screen, dialog, list row and reusable widget. A frame builds or
// adopts a root widget and becomes that widget's user object, so the root owns
// the frame: when the root goes, the frame goes. Until a root exists nothing
// owns the frame (its count stays 0). Main thread only.
class CUIFrame : public CEngineObject, public TLiveCount<CUIFrame>
{
public:
    CUIFrame() = default;
    ~CUIFrame() override;
    CUIFrame(const CUIFrame&) = delete;
    CUIFrame& operator=(const CUIFrame&) = delete;

    // Once the root exists; the load context is set only while this runs.
    virtual void OnCreated() { }
    // After SetVisible changed the root's visibility.
    virtual void OnSetVisible(bool) { }

    // Builds the root from the layout file path (from its first child for
    // CreateFromRes1) under parent. A file that does not load is logged and
    // leaves the frame without a root.
    void CreateFromRes(ILoadContext* ctx, const char* path, CSceneNode* parent, bool fit);
    void CreateFromRes1(ILoadContext* ctx, const char* path, CSceneNode* parent, bool fit);
    void CreateFromNode(ILoadContext* ctx, CSceneNode* node, CSceneNode* parent, bool fit);
    // Adopts an existing widget (a cloned list row, an icon host) as the root.
    void CreateFromExistWidget(ILoadContext* ctx, CWidget* widget);

    // Moves a loaded layout's children under a new root widget added to parent
    // (fit false; the root takes the loaded node's name), or under parent itself (fit
    // true), and returns the root.
    static CWidget* FitParent(CSceneNode* node, CSceneNode* parent, bool fit);

    // Counts the frames built (once their OnBuilt ran) and destroyed: which screens
    // exist, their Inst(), changes only with it.
    static unsigned long long GetFrameChanges() { return s_nFrameChanges; }

    // Nothing when the root already has that visibility, so hiding the root
    // directly still lets the next SetVisible(true) run OnSetVisible.
    void SetVisible(bool visible);
    bool IsVisible() const;
    // Shows this frame as the main screen's one full-screen page; nothing before the
    // main screen exists.
    void ShowFullScreen();
    CWidget* GetNode() const { return m_pRoot; }

    // Follows child names separated by ':'; an empty path gives node itself,
    // a missing step null.
    static CSceneNode* GetChildByPath(CSceneNode* node, const char* path);
    // Re-applies the widget's layout margins.
    static void RefreshLayoutComponent(CWidget* widget);
    // A new clone of the layout file's template (its first child), parsed once
    // per process; nobody owns the clone until the caller adds it somewhere.
    static CWidget* GetRes(const char* path, ILoadContext* ctx);

protected:
    ILoadContext* m_pLoadContext = nullptr;

private:
    void AdoptRoot(ILoadContext* ctx, CWidget* root);
    // Right after OnCreated, once the root is built: where a screen makes itself known.
    virtual void OnBuilt() { }

    // Not held: the root holds the frame.
    CWidget* m_pRoot = nullptr;
    static inline unsigned long long s_nFrameChanges = 0;
};
