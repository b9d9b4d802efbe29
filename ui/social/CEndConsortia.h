#pragma once
// The chairman's dissolving of the guild, inside the member management page: a first
// warning, then a second one laid over it, whose confirmation alone sends the request.
#include "uikit/TScreenFrame.h"
#include "engine/TRetained.h"

class CSceneNode;
class CWidget;
class ILoadContext;

class CEndConsortia : public TScreenFrame<CEndConsortia>
{
public:
    static constexpr const char* LAYOUT = "gonghui/jiesangonghui.csb";

    CEndConsortia(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // The first step, with the first warning.
    void OnShowPage(CWidget* sender);
    void OnCancel(CWidget* sender);
    // The second step over the first.
    void QuerenEndConsortia(CWidget* sender);
    // Closes both steps.
    void OnpShowNodeClose(CWidget* sender);
    // Sends the dissolution; both steps stay until the answer.
    void OnDissolveRequest(CWidget* sender);
    void DissolvePageClose();

private:
    // Built at the first confirmation and shown again after.
    TRetained<CWidget> m_pSecond;
};
