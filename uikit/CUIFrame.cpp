#include "uikit/CUIFrame.h"

#include "uikit/IMainScreen.h"

#include "engine/CLayoutComponent.h"
#include "engine/CLayoutLoader.h"
#include "engine/CLogger.h"
#include "engine/CSceneNode.h"
#include "engine/CWidget.h"
#include "engine/EveryFrame.h"
#include "engine/TRetained.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// Moves node's children under root from the last to the first, keeping each
// child's z; equal z therefore ends up in the reverse of the file order.
void MoveChildren(CSceneNode* node, CWidget* root)
{
    while (node->GetChildrenCount() > 0) {
        TRetained<CSceneNode> child(node->GetChildAt(node->GetChildrenCount() - 1));
        node->RemoveChild(child.Get(), false);
        root->AddChild(child.Get());
    }
}

} // namespace

CUIFrame::~CUIFrame()
{
    // Still held as it goes, so not by its root's release: the constructor that built
    // the root was cut short (a load abandoned at the program's end unwinds a screen's
    // build), and the root must not release the frame again.
    if (m_pRoot && GetRefCount() > 0)
        m_pRoot->ForgetUserObject(this);
    ++s_nFrameChanges;
}

void CUIFrame::CreateFromRes(ILoadContext* ctx, const char* path, CSceneNode* parent, bool fit)
{
    // Held while its children move out, so the emptied top node is freed after.
    TRetained<CSceneNode> loaded(path ? CLayoutLoader::Load(path, ctx) : nullptr);
    if (!loaded) {
        CLogger::Inst().Print("screen layout not loaded: %s", path ? path : "(null)");
        return;
    }
    CreateFromNode(ctx, loaded.Get(), parent, fit);
}

void CUIFrame::CreateFromRes1(ILoadContext* ctx, const char* path, CSceneNode* parent, bool fit)
{
    TRetained<CSceneNode> loaded(path ? CLayoutLoader::Load(path, ctx) : nullptr);
    CSceneNode* first = loaded ? loaded->GetFirstChild() : nullptr;
    if (!first) {
        CLogger::Inst().Print("screen layout not loaded or empty: %s", path ? path : "(null)");
        return;
    }
    TRetained<CSceneNode> child(first);
    loaded->RemoveChild(first, false);
    CreateFromNode(ctx, child.Get(), parent, fit);
}

void CUIFrame::CreateFromNode(ILoadContext* ctx, CSceneNode* node, CSceneNode* parent, bool fit)
{
    if (!node)
        return;
    AdoptRoot(ctx, FitParent(node, parent, fit));
}

void CUIFrame::CreateFromExistWidget(ILoadContext* ctx, CWidget* widget)
{
    if (!widget)
        return;
    AdoptRoot(ctx, widget);
}

void CUIFrame::AdoptRoot(ILoadContext* ctx, CWidget* root)
{
    m_pLoadContext = ctx;
    m_pRoot = root;
    root->SetUserObject(this);
    OnCreated();
    m_pLoadContext = nullptr;
    OnBuilt();
    ++s_nFrameChanges;
}

CWidget* CUIFrame::FitParent(CSceneNode* node, CSceneNode* parent, bool fit)
{
    CWidget* host = fit ? dynamic_cast<CWidget*>(parent) : nullptr;
    if (host) {
        // The parent itself becomes the root, keeping the share of its own
        // parent that it has now.
        SPoint percent = host->GetSizePercent();
        if (const CSceneNode* above = host->GetParent()) {
            const SSize& outer = above->GetContentSize();
            const SSize& own = host->GetContentSize();
            if (outer.width > 0.0f && outer.height > 0.0f)
                percent = { own.width / outer.width, own.height / outer.height };
        }
        host->SetLayoutComponentEnabled(true);
        host->SetIgnoreContentAdapt(false);
        host->SetContentSize(node->GetContentSize());
        host->SetAnchorPoint(node->GetAnchorPoint());
        MoveChildren(node, host);
        host->SetSizePercent(percent);
        return host;
    }
    if (fit)
        CLogger::Inst().Print("a layout can only fit a widget parent; added as a child instead");

    CWidget* root = new CWidget();
    // The layout's name for it, so every widget of a screen can be reached by a path.
    root->SetName(node->GetName());
    root->SetLayoutComponentEnabled(true);
    root->SetIgnoreContentAdapt(false);
    root->SetContentSize(node->GetContentSize());
    root->SetAnchorPoint(node->GetAnchorPoint());
    MoveChildren(node, root);
    if (parent)
        parent->AddChild(root);
    root->SetSizePercent({ 1.0f, 1.0f });
    // The anchor's fractions taken as a point, as the layouts expect.
    const SPoint& anchor = root->GetAnchorPoint();
    root->SetPosition(-anchor.x, -anchor.y);
    return root;
}

void CUIFrame::SetVisible(bool visible)
{
    if (!m_pRoot || m_pRoot->IsVisible() == visible)
        return;
    m_pRoot->SetVisible(visible);
    OnSetVisible(visible);
}

QV_EVERY_FRAME bool CUIFrame::IsVisible() const
{
    return m_pRoot && m_pRoot->IsVisible();
}

void CUIFrame::ShowFullScreen()
{
    if (IMainScreen* main = IMainScreen::Get())
        main->ShowFullScreenPage(this);
}

CSceneNode* CUIFrame::GetChildByPath(CSceneNode* node, const char* path)
{
    if (!path || !*path || !node)
        return node;
    while (true) {
        const char* end = std::strchr(path, ':');
        const std::string name = end ? std::string(path, end) : std::string(path);
        node = node->GetChildByName(name);
        if (!node || !end)
            return node;
        path = end + 1;
    }
}

void CUIFrame::RefreshLayoutComponent(CWidget* widget)
{
    if (!widget)
        return;
    if (CLayoutComponent* layout = widget->GetComponent(CLayoutComponent::NAME)) {
        layout->RefreshHorizontalMargin();
        layout->RefreshVerticalMargin();
    }
}

CWidget* CUIFrame::GetRes(const char* path, ILoadContext* ctx)
{
    if (!path)
        return nullptr;
    static std::map<std::string, TRetained<CWidget>> s_mapTemplates;
    auto found = s_mapTemplates.find(path);
    if (found == s_mapTemplates.end()) {
        TRetained<CSceneNode> loaded(CLayoutLoader::Load(path, ctx));
        // Another load may have filled the entry while this one was on the worker;
        // its template is used and this load's nodes are dropped.
        found = s_mapTemplates.find(path);
        if (found == s_mapTemplates.end()) {
            CWidget* first = loaded ? dynamic_cast<CWidget*>(loaded->GetFirstChild()) : nullptr;
            if (!first) {
                CLogger::Inst().Print("widget template not loaded: %s", path);
                return nullptr;
            }
            found = s_mapTemplates.emplace(path, TRetained<CWidget>(first)).first;
            loaded->RemoveChild(first, false);
            first->SetPosition(0.0f, 0.0f);
        }
    }
    return found->second->CloneWidget();
}
