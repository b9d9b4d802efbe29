#pragma once
// The confirmation that cancels a running research: OK sends the cancel and waits for the
// answer, whose handler closes it; the close buttons only hide it. Built once by the main
// screen, opened by the equipment detail panel's cancel button.
#include "uikit/TScreenFrame.h"

class CSceneNode;
class CWidget;
class ILoadContext;

class ResearchCancelPage : public TScreenFrame<ResearchCancelPage>
{
public:
    ResearchCancelPage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void OnOK(CWidget* sender);
    void OnHide(CWidget* sender);
};
