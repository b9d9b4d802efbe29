#pragma once
// A row that shows one piece of equipment: icon, full description in a small scroll
// view that grows with the text, a marker when the piece is worn, and either a
// select button (single choice) or a check box (multiple choice, at most the
// maximum count ticked among its sibling rows). Display rows show neither. Every
// row is a clone of one template widget, loaded once.
#include "uikit/CPropInfo.h"
#include "engine/CCheckBox.h"

#include <cstdint>
#include <functional>
#include <vector>

class CProp;
class CScrollView;
class CWidget;
class ILoadContext;

class CEquipmentInfoItem : public CPropInfo
{
public:
    // Called with the row whose select button was pressed.
    using Callback = std::function<void(CEquipmentInfoItem*)>;

    // A display row over widget (a clone of GetRes()).
    CEquipmentInfoItem(ILoadContext* ctx, CWidget* widget);
    // A candidate row: single choice until SelectProp says otherwise.
    CEquipmentInfoItem(ILoadContext* ctx, CWidget* widget, Callback callback);

    // The row template; callers clone it for each row.
    static CWidget* GetRes();

    void OnCreated() override;
    void Refresh() override;

    // Shows prop among rows (the list's rows, not owned; the visible ones first)
    // with at most maxCount ticked (0: single choice).
    void SelectProp(CProp* prop, std::vector<CEquipmentInfoItem*>* rows, uint16_t maxCount);
    bool IsSelected() const;

    void OnSelectEvent(CWidget* sender);
    void OnMultiSelect(CCheckBox* sender, ECheckBoxEvent event);

private:
    void SetChoiceVisible(bool select, bool check);

    Callback m_fnCallback;
    const bool m_bChooser;
    uint16_t m_nMaxCount = 0;
    std::vector<CEquipmentInfoItem*>* m_pRows = nullptr;
    CScrollView* m_pScroll = nullptr;
    CWidget* m_pSelect = nullptr;
    CCheckBox* m_pCheck = nullptr;
    CWidget* m_pEquipped = nullptr;
    float m_fMinTextHeight = 0.0f;
};
