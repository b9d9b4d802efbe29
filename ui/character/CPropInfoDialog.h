#pragma once
// The dialog that shows one item that is not equipment: its icon and description,
// and either OK or, for a gift box and for artifact fragments, a use button that
// opens the box or composes ten fragments on the server. Built once by the main
// screen, hidden until ShowProp.
#include "uikit/CPropInfo.h"
#include "uikit/TScreenFrame.h"
#include "model/CProp.h"

class CProp;
class CSceneNode;
class CWidget;
class ILoadContext;

class CPropInfoDialog : public TScreenFrame<CPropInfoDialog, CPropInfo>
{
public:
    // The fragments that compose into an artifact, and how many one compose takes.
    static constexpr unsigned short ARTIFACT_FRAGMENT_ID = CProp::ARTIFACT_FRAGMENT_ID;
    static constexpr unsigned int ARTIFACT_FRAGMENTS = CProp::ARTIFACT_FRAGMENTS;

    CPropInfoDialog(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Shows the dialog for prop (never null).
    void ShowProp(CProp* prop);

    void OnUse(CWidget* sender);
    void OnOK(CWidget* sender);
    void OnCancel(CWidget* sender);

private:
    CWidget* m_pOK = nullptr;
    CWidget* m_pUse = nullptr;
};
