#pragma once
// What one strengthen or append step costs, as the two pages show it: four material
// icons with owned and required counts, the optional material that makes the step
// certain (switched on by the player, kept across item choices), the success chance,
// the bonus chance of the optional material, the money and the second value.
#include "engine/CWidget.h"

#include <cstdint>

class CPropIcon;
class CTextLabel;

class CForgeCosts
{
public:
    // One row of the strengthen or append table, as far as the page shows it.
    struct SRow
    {
        const uint16_t* MaterialID = nullptr; // four
        const uint16_t* MaterialCount = nullptr; // four
        uint16_t OptionalID = 0;
        uint16_t OptionalCount = 0;
        uint16_t Chance = 0; // 1/10000
        uint32_t Money = 0;
        uint32_t Second = 0;
    };
    template <class T> static SRow Of(const T& row)
    {
        return { row.MaterialID, row.MaterialCount, row.ProtectionID, row.ProtectionCount, row.SuccessChance,
            row.Money, row.SecondFigure };
    }

    CPropIcon* Materials[4] = {};
    CPropIcon* Optional = nullptr;
    CTextLabel* ChanceLabel = nullptr;
    CTextLabel* BonusLabel = nullptr;
    CTextLabel* CostLabel = nullptr;
    CTextLabel* SecondLabel = nullptr;

    bool IsOptionalOn() const { return m_bOptional; }

    // Finds the widgets on a page's root: the material hosts tagged 0 to 3, the optional
    // switch in "Image_8_0" (bound to onSwitch), the chance and bonus labels, and the
    // money and second-value labels at the page's own paths.
    void Bind(CWidget* root, const char* costPath, const char* secondPath, const CWidget::ClickListener& onSwitch);

    // The row's costs and chances; null clears the icons and empties the labels.
    void Show(const SRow* row);
    // The switch was tapped: toggles the optional material. row is the chosen item's
    // next step (null for none); without a row while an item is chosen the switch
    // falls back to off.
    void Toggle(bool hasItem, const SRow* row);

private:
    void ShowOptional(const SRow& row);

    bool m_bOptional = false;
};
