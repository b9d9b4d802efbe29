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
    ~CPetFoster() override;

    void OnCreated() override;

    void ShowPet(CPropPet* pet);
    void OnFoster(CWidget* kind);
    void OnOk();
    void OnCancel();
    void OnHide();
    // The training's result code.
    void OnResult(unsigned int code);

    CPropPet* GetPet() const;

    // What the panel showed last of a training: the server's proposal, its refusal (with
    // the code) or the proposal kept. Counted over every panel, so a follower sees each.
    enum EOutcome : uint8_t
    {
        OUTCOME_NONE,
        OUTCOME_PROPOSED,
        OUTCOME_REFUSED,
        OUTCOME_KEPT,
    };
    EOutcome GetOutcome() const { return m_eOutcome; }
    unsigned int GetOutcomeCode() const { return m_nOutcomeCode; }
    static unsigned long long GetOutcomeChanges() { return s_nOutcomeChanges; }
    // The panel that showed the latest outcome, while it lives.
    static const CPetFoster* GetLatestOutcome() { return s_pLatestOutcome; }
    // Attribute i's current and proposed values as shown.
    CTextLabel* GetCurrentLabel(int i) const { return i >= 0 && i < CPropPet::FOSTER_ATTR_COUNT ? m_pCurrent[i] : nullptr; }
    CTextLabel* GetProposedLabel(int i) const { return i >= 0 && i < CPropPet::FOSTER_ATTR_COUNT ? m_pNew[i] : nullptr; }

private:
    // Both columns show the pet's values, with its proposal added when withProposal, in
    // white, with no mark.
    void ShowCurrentValues(bool withProposal);
    void SetOutcome(EOutcome outcome, unsigned int code);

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
    EOutcome m_eOutcome = OUTCOME_NONE;
    unsigned int m_nOutcomeCode = 0;
    static inline unsigned long long s_nOutcomeChanges = 0;
    static inline const CPetFoster* s_pLatestOutcome = nullptr;
};
