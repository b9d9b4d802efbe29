/*
 * Shows a guide step by loading its layout on first use and putting the same node back on later
 * calls. The caller's holder keeps the node between showings.
 */
#include "ui/battle/GuidePointer.h"

#include "uikit/BindWidget.h"
#include "uikit/CFxManager.h"
#include "uikit/FindChild.h"
#include "engine/CLayoutLoader.h"

namespace {

const char* const GUIDE_FX = "xinshouyindao/donghua.csb";

} // namespace

void ShowGuidePointer(
    TRetained<CSceneNode>& pointer, CWidget* root, const SGuidePointer& guide, CWidget::ClickListener onClick)
{
    if (!root)
        return;
    // The layout and the click listener count only until a load succeeds; later calls reuse the
    // first binding. A failed load leaves the holder empty, so the next call tries again.
    if (!pointer) {
        CSceneNode* loaded = CLayoutLoader::Load(guide.Layout, nullptr);
        if (!loaded)
            return;
        pointer = TRetained<CSceneNode>(loaded);
        if (CWidget* button = BindButton(loaded, guide.Button, std::move(onClick), EClickSound::Play)) {
            if (CSceneNode* host = FindChild<CSceneNode>(button, guide.Host)) {
                CFxManager::Inst()->PlayFx(GUIDE_FX, host, -1, nullptr);
                if (CSceneNode* first = host->GetFirstChild())
                    first->SetPosition(guide.FxPos);
            }
        }
    }
    pointer->SetVisible(true);
    // A node can have one parent at a time, so it is added only when it has none.
    if (!pointer->GetParent())
        root->AddChild(pointer.Get());
}
