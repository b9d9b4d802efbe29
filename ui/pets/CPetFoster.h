#pragma once
// The pet training panel: one pet's four primary attributes, trained in one of four
// kinds. The server's answer leaves a proposal in the pet, shown beside the current
// values; the player keeps it (a second request) or drops it (nothing is sent). The
// pet page builds it and opens it for its current pet.
#include "CommonFile/CReference.h"
#include "CommonFile/TClassTrigger1.h"
#include "uikit/CUIFrame.h"
#include "model/CPropPet.h"

class CPropIcon;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class CPetFoster : public CUIFrame
{
public:
    CPetFoster(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void ShowPet(CPropPet* pet);
    void OnFoster(CWidget* kind);
    void OnOk();
    void OnCancel();
    void OnHide();
    // The training's result code.
    void OnResult(unsigned int code);

    CPropPet* GetPet() const;

private:
    // Both columns show the pet's values, with its proposal added when withProposal, in
    // white, with no mark.
    void ShowCurrentValues(bool withProposal);

    CPropIcon* m_pIcon = nullptr;
    CTextLabel* m_pLevel = nullptr;
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pZhanli = nullptr;
    CTextLabel* m_pCurrent[CPropPet::FOSTER_ATTR_COUNT] = {};
    CTextLabel* m_pNew[CPropPet::FOSTER_ATTR_COUNT] = {};
    CWidget* m_pMarks[CPropPet::FOSTER_ATTR_COUNT] = {};
    CWidget* m_pConfirm = nullptr;
    CWidget* m_pKinds = nullptr;
    TClassTrigger1<CPetFoster, unsigned int> m_trgResult;
};
