#pragma once
// Base of the stand-ins for screens not built yet: the frame's root is one empty,
// hidden widget under the parent, so the stand-in takes its place in the tree, in the
// main screen's pages and as Inst() while showing nothing.
#include "app/uikit/TScreenFrame.h"
#include "engine/CWidget.h"

class CSceneNode;
class ILoadContext;

template <class T> class CPlaceholderFrame : public TScreenFrame<T>
{
public:
    CPlaceholderFrame(ILoadContext* ctx, CSceneNode* parent)
    {
        CWidget* root = new CWidget();
        root->SetVisible(false);
        if (parent)
            parent->AddChild(root);
        this->CreateFromExistWidget(ctx, root);
    }
};
