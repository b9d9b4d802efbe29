#pragma once
// The pet star-advance panel: up to four advance books fed to a pet raise its star,
// ten times a day. It shows each attribute's bonus at this star and the next, the
// stars, the experience toward the next star, the stock of each book kind and the
// books chosen. The pet page builds it and opens it for its current pet.
#include "CommonFile/CReference.h"
#include "CommonFile/TClassTrigger.h"
#include "uikit/TScreenFrame.h"
#include "data/ECharAttribute.h"
#include "model/CPropPet.h"

class CLoadingBar;
class CPropIcon;
class CRichTextFormatter;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class CPetAdvance : public TScreenFrame<CPetAdvance>
{
public:
    static constexpr int BOOK_KINDS = 5;
    static constexpr int BOOK_SLOTS = 4;
    static constexpr int STARS = 10;

    CPetAdvance(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void ShowPet(CPropPet* pet);
    // Everything from the pet and the stock; the chosen books are emptied.
    void Refresh();
    void RefreshAdvanceCount();

    void OnClickMaterial(CPropIcon* kind);
    void OnRemoveMaterial(CPropIcon* slot);
    void OnMakeMaterial();
    void OnAuto();
    void OnAdvance();
    void OnHide();
    void OnResult();

private:
    CRichTextFormatter* m_pLines[CHAR_ATTR_COUNT] = {};
    // Owned by their host widgets.
    CPropIcon* m_pKinds[BOOK_KINDS] = {};
    CPropIcon* m_pSlots[BOOK_SLOTS] = {};
    CWidget* m_pStars[STARS] = {};
    CLoadingBar* m_pExpBar = nullptr;
    CTextLabel* m_pExpText = nullptr;
    CTextLabel* m_pCount = nullptr;
    CReference<CPropPet> m_pPet;
    TClassTrigger<CPetAdvance> m_trgResult;
};
