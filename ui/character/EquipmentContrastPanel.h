#pragma once
// The equipment comparison panel: the piece it was opened for on the left, a piece of
// the same equipment type picked in the equipment picker on the right, each with its
// icon and full description. It sends nothing and changes nothing. Built once, hidden,
// by the main screen.
#include "CommonFile/CReference.h"
#include "uikit/TScreenFrame.h"

#include <vector>

class CProp;
class CPropEquipment;
class CPropIcon;
class CRichTextFormatter;
class CScrollView;
class CSceneNode;
class CWidget;
class ILoadContext;

class EquipmentContrastPanel : public TScreenFrame<EquipmentContrastPanel>
{
public:
    EquipmentContrastPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Opens the panel with item (null: nothing) on the left and an empty right side.
    void ShowPropEquipment(CPropEquipment* item);
    // The left description from its top; the right side emptied.
    void Refresh();

    void OnSelect(CWidget* sender);
    void OnHide(CWidget* sender);
    // The picker's answer: its one item goes on the right.
    void OnSelected(const std::vector<CProp*>& items);

private:
    CPropIcon* m_pLeftIcon = nullptr;
    CPropIcon* m_pRightIcon = nullptr;
    CRichTextFormatter* m_pLeftText = nullptr;
    CRichTextFormatter* m_pRightText = nullptr;
    CScrollView* m_pLeftScroll = nullptr;
    CScrollView* m_pRightScroll = nullptr;
    CReference<CPropEquipment> m_pLeft;
};
