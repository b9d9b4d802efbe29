#pragma once
// A pet's fighter: a character of the pet's profession that the pet's star,
// fostered values, skills, equipment and auras act on. Battles fight with a clone.
#include "battle/CCharacter.h"

class CPropPet;
class CPropTemplatePet;

class CPetCharacter : public CCharacter
{
public:
    static constexpr unsigned char TYPE_PET = 2;

    // Type 2, the template's name and profession, level 0, and two basic attacks
    // of that profession (none when it has no rule data).
    explicit CPetCharacter(CPropPet* pet);

    // The same state and template.
    CCharacter* Clone() override;
    const char* GetIconName() const override;

private:
    CPetCharacter() = default;

    CPropTemplatePet* m_pTemplate = nullptr; // shared, not owned
};
