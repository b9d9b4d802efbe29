/*
 * Wraps a layout's panel as a pop-up whose first child is the box that moves. A caller creates it
 * once, then for each icon fills the text with Describe, positions the box with PlaceBeside or
 * MoveTo and makes the pop-up visible, since neither of those shows it. Positions are plain sums
 * of node positions, so scale and rotation along the way do not count.
 */
#include "uikit/ItemDescriptionPopup.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/CPropInfo.h"
#include "uikit/CRichTextFormatter.h"
#include "uikit/FindChild.h"
#include "engine/CLogger.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CProp.h"
#include "model/CPropEquipment.h"

#include <sstream>

ItemDescriptionPopup* ItemDescriptionPopup::Create(CSceneNode* parent)
{
    CWidget* panel = CUIFrame::GetRes(LAYOUT, nullptr);
    if (!panel || !parent) {
        CLogger::Inst().Print("item description pop-up not built: %s", LAYOUT);
        if (panel) {
            // With no parent to take the clone, this holder releases it at the end of the scope.
            const TRetained<CWidget> drop(panel);
        }
        return nullptr;
    }
    panel->SetVisible(false);
    parent->AddChild(panel);
    auto* popup = new ItemDescriptionPopup();
    popup->CreateFromExistWidget(nullptr, panel);
    return popup;
}

void ItemDescriptionPopup::OnCreated()
{
    CWidget* panel = GetNode();
    panel->SetTouchEnabled(true);
    // The handler captures this, so the pop-up must live as long as its panel can be tapped.
    BindButton(panel, [this](CWidget* sender) { OnHideItemDetails(sender); });
    if (auto* text = FindChild<CTextLabel>(panel, "Panel_1:Text_90"))
        m_pFormatter = new CRichTextFormatter(text);
}

CSceneNode* ItemDescriptionPopup::GetBox() const
{
    const CWidget* panel = GetNode();
    return panel && panel->GetChildrenCount() > 0 ? panel->GetChildren().front() : nullptr;
}

void ItemDescriptionPopup::MoveTo(const SPoint& p)
{
    if (CSceneNode* box = GetBox())
        box->SetPosition(p);
}

void ItemDescriptionPopup::PlaceBeside(const SPoint& position, const CSceneNode* list, const SPoint& offset)
{
    SPoint p = position;
    if (list) {
        p = p + list->GetPosition();
        if (const CSceneNode* above = list->GetParent())
            p = p + above->GetPosition();
    }
    // With position (10, 20), list at (100, 50), its parent at (5, 5), own parent at (15, 0) and
    // offset (0, 30), the box lands at (100, 45).
    if (const CSceneNode* own = GetNode()->GetParent())
        p = p - own->GetPosition();
    MoveTo(p - offset);
}

SPoint ItemDescriptionPopup::RowIconPosition(const CPropIcon* icon, const CUIFrame* row)
{
    SPoint position = icon->GetNode() ? icon->GetNode()->GetPosition() : SPoint();
    if (const CSceneNode* holder = row->GetNode() ? row->GetNode()->GetParent() : nullptr) {
        position = position + holder->GetPosition();
        if (const CSceneNode* above = holder->GetParent())
            position = position + above->GetPosition();
    }
    return position;
}

void ItemDescriptionPopup::Describe(CProp* item)
{
    // Without the text label there is no formatter, and the call does nothing.
    if (!item || !m_pFormatter)
        return;
    std::stringstream text;
    // An equipment template shown as a plain item (a reward id below 1000) has no
    // equipment values to write.
    auto* equipment = item->IsEquip() ? dynamic_cast<CPropEquipment*>(item) : nullptr;
    if (equipment)
        CPropInfo::FormatEquipmentTemplateDesc(equipment, text);
    else
        CPropInfo::FormatCommonPropDesc(item, text);
    m_pFormatter->SetString(text.str().c_str());
}

void ItemDescriptionPopup::OnHideItemDetails(CWidget*)
{
    SetVisible(false);
}
