#pragma once
// One skill row: the skill's icon, name, description and MP cost, or why the place is
// empty or locked. Mode 0 is a slot of a skill view (with a move-up button), mode 1 a
// row of the skill choice panel (with a check box). The row shows the main player's
// skills, or a pet's when it has one.
#include "CommonFile/CReference.h"
#include "uikit/CUIFrame.h"

#include <cstdint>
#include <string>

class CCheckBox;
class CPropPet;
class CSkill;
class CTextLabel;
class CWidget;

class CSkillItem : public CUIFrame
{
public:
    static constexpr uint8_t MODE_SLOT = 0;
    static constexpr uint8_t MODE_SELECT = 1;

    // Adopts the cloned row widget as its root.
    CSkillItem(CWidget* widget, uint8_t mode);

    void OnCreated() override;

    // A new clone of the row template; null when the layout is missing.
    static CWidget* GetRes();
    // A new clone of the skill's icon, null when its layout is missing.
    static CWidget* GetIconRes(const CSkill* skill);

    void ShowCurSkill(uint8_t page, uint8_t slot);
    void ShowSelectSkill(uint8_t page, uint8_t index);
    void ShowCurSkillPet(CPropPet* pet, uint8_t slot);
    void ShowSelectSkillPet(CPropPet* pet, uint8_t index);
    void Refresh(CSkill* skill);

    bool IsSelected() const;
    // Usable and bright while ticked or when enable is true, else disabled and dimmed.
    void SetSelectEnabled(bool enable);

    void OnMoveUp();
    void OnSelect(bool selected);

    CPropPet* GetPet() const { return m_pPet; }

private:
    // The lock text of a locked place, filled with the star or level that opens it.
    std::string LockText(const CSkill* skill) const;

    CReference<CPropPet> m_pPet;
    uint8_t m_nMode;
    uint8_t m_nPage = 0;
    uint8_t m_nIndex = 0;
    bool m_bReady = false;

    CWidget* m_pOverlay = nullptr;
    CWidget* m_pLockImage = nullptr;
    CTextLabel* m_pLockText = nullptr;
    CWidget* m_pIconHost = nullptr;
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pCost = nullptr;
    CTextLabel* m_pDesc = nullptr;
    CWidget* m_pMoveUp = nullptr;
    CCheckBox* m_pCheck = nullptr;
};
