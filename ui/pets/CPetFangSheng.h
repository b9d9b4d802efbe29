#pragma once
// The dialog that confirms releasing a pet for good. The question is part of the
// layout; confirming asks the server, which removes the pet from the bag when it
// agrees. The pet page builds it and opens it for its current pet.
#include "CommonFile/CReference.h"
#include "uikit/CUIFrame.h"
#include "model/CPropPet.h"

class CSceneNode;
class ILoadContext;

class CPetFangSheng : public CUIFrame
{
public:
    CPetFangSheng(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void ShowPet(CPropPet* pet);
    void OnOk();
    void OnCancel();
    void OnHide();

private:
    CReference<CPropPet> m_pPet;
};
