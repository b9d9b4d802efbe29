#pragma once
// Base of the two skill views: the four slots of one of the player's skill pages or of
// one pet, in a vertical list, and moving a slot one place up. The views never change
// the model: a move sends the whole new order and the answer's event refreshes them.
#include "CommonFile/CReference.h"
#include "uikit/CUIFrame.h"

#include <cstdint>
#include <vector>

class CPropPet;
class CSkillItem;

class CSkillView : public CUIFrame
{
public:
    static constexpr uint8_t SLOT_COUNT = 4;

    // The four slots from the model.
    void Refresh();
    // Swaps the slot with the one above it; slot 0 and slots past 3 send nothing.
    void OnSkillMoveUp(uint8_t slot);

    CPropPet* GetPet() const { return m_pPet; }

protected:
    // The four slot rows in the scroll view at path (true: each row as wide as the view).
    void BuildList(const char* path, bool fullWidth);

    CReference<CPropPet> m_pPet;
    uint8_t m_nPage = 0;

private:
    // Owned by their widgets.
    std::vector<CSkillItem*> m_vecSlots;
};
