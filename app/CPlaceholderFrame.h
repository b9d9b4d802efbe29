#pragma once

#include "app/CUIFrame.h"
#include "engine/CWidget.h"

class CSceneNode;
class ILoadContext;

// Base of the stand-ins for screens not built yet: the frame's root is one empty,
// hidden widget under the parent, so the stand-in takes its place in the tree and in
// the main screen's pages while showing nothing.
class CPlaceholderFrame : public CUIFrame
{
protected:
    void BuildEmpty(ILoadContext* ctx, CSceneNode* parent)
    {
        CWidget* root = new CWidget();
        root->SetVisible(false);
        if (parent)
            parent->AddChild(root);
        CreateFromExistWidget(ctx, root);
    }
};
