#pragma once
// The confirmation of a member or vice chairman leaving the guild, inside the member
// management page. Its buttons are silent: the page's quit button has sounded already.
#include "uikit/TScreenFrame.h"

class CSceneNode;
class CWidget;
class ILoadContext;

class CQuitConsortia : public TScreenFrame<CQuitConsortia>
{
public:
    static constexpr const char* LAYOUT = "gonghui/tuichugonghui.csb";

    CQuitConsortia(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void OnShowPage(CWidget* sender);
    void OnCancel(CWidget* sender);
    // Sends the quit; the page stays until the answer.
    void OnQuitRequest(CWidget* sender);
    void OnCancelQuit();
};
