#pragma once
// The skill choice panel: every skill of the player (for one skill page) or of a pet as
// a row with a check box, no more ticked than the owner's limit; confirming sends the
// ticked skills, in list order, as the new slots.
#include "CommonFile/CReference.h"
#include "uikit/TScreenFrame.h"

#include <cstdint>
#include <vector>

class CPropPet;
class CScrollView;
class CSceneNode;
class CSkillItem;
class ILoadContext;

class CSkillSelectPanel : public TScreenFrame<CSkillSelectPanel>
{
public:
    CSkillSelectPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // The player's skill page (0 to 2).
    void Show(uint8_t page);
    // The pet's skills; the page is left as it was.
    void ShowPet(CPropPet* pet);
    void Refresh();
    // A row's check box was ticked (true) or unticked.
    void OnSelect(bool selected);
    void OnOk();
    void OnCancel();

private:
    // The owner's list length and limit of ticked rows.
    unsigned int ListLength() const;
    unsigned int Limit() const;

    CScrollView* m_pList = nullptr;
    // Owned by their widgets; rows past the list are hidden, never destroyed.
    std::vector<CSkillItem*> m_vecRows;
    CReference<CPropPet> m_pPet;
    uint8_t m_nPage = 0;
    uint8_t m_nTicked = 0;
    unsigned int m_nShown = 0;
};
