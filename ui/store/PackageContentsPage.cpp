/*
 * Fills a fixed grid of cells with the items of one gift box and describes the item that is
 * clicked. Refresh turns the row's first reward ID into a gift box template and gives each cell it
 * finds an icon. A click on an icon passes through OnClickProp to RefreshItemDetails, which moves,
 * fills and shows the one pop-up that all cells share. Refresh leaves the page's own visibility
 * alone, so showing the page is a separate step.
 */
#include "ui/store/PackageContentsPage.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "uikit/ItemDescriptionPopup.h"
#include "CommonFile/CReference.h"
#include "data/SWelfareData.h"
#include "engine/CLogger.h"
#include "engine/CWidget.h"
#include "model/CProp.h"
#include "model/CPropTemplateGiftBox.h"

PackageContentsPage::PackageContentsPage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void PackageContentsPage::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    BindButton(root, "Image_1:Image_22:Button_8", [this](CWidget* sender) { OnHide(sender); });
    m_pCells = FindChild<CWidget>(root, "Image_1:Image_22:Image_11:heidi");
    m_pItemDetails = ItemDescriptionPopup::Create(root);
}

CWidget* PackageContentsPage::GetCell(int i) const
{
    if (!m_pCells)
        return nullptr;
    // Cells are matched by tag, not by child order, so the layout has to tag them 0 to 11. A tag
    // that is absent gives null, and Refresh skips that cell.
    for (CSceneNode* child : m_pCells->GetChildren())
        if (child->GetTag() == i)
            return dynamic_cast<CWidget*>(child);
    return nullptr;
}

void PackageContentsPage::Refresh(const SWelfareData* row)
{
    const uint16_t boxID = row ? row->RewardID[0] : 0;
    const auto* box = dynamic_cast<const CPropTemplateGiftBox*>(CPropTemplate::GetTemplateByID(boxID));
    // A null row is an accepted way to empty the page, so only a real row without a gift box is
    // logged.
    if (row && !box)
        CLogger::Inst().Print("limited sale item %u is not a gift box", static_cast<unsigned>(boxID));
    const SDropGroup group = box ? box->GetDropGroup() : SDropGroup();
    for (int i = 0; i < CELLS; ++i) {
        CWidget* cell = GetCell(i);
        if (!cell)
            continue;
        auto* icon = new CPropIcon(
            cell, [this](CPropIcon* clicked) { OnClickProp(clicked); },
            CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL);
        CReference<CProp> item;
        // Cells past the end of the group still get an icon, initialised with a null prop. With 5
        // items, cells 0 to 4 hold props and 5 to 11 hold none; items after the twelfth are not
        // shown.
        if (static_cast<size_t>(i) < group.Items.size()) {
            const SDropGroupItem& entry = group.Items[static_cast<size_t>(i)];
            if (CPropTemplate* t = CPropTemplate::GetTemplateByID(entry.ID))
                item = CReference<CProp>(new CProp(t, entry.MaxAmount));
            else
                CLogger::Inst().Print("gift box %u holds item %u without a template",
                    static_cast<unsigned>(boxID), static_cast<unsigned>(entry.ID));
        }
        icon->InitByProp(item.GetPtr());
    }
    // The pop-up may still describe an item of the box shown before.
    if (m_pItemDetails)
        m_pItemDetails->SetVisible(false);
}

void PackageContentsPage::OnClickProp(CPropIcon* icon)
{
    CProp* item = icon ? icon->GetProp() : nullptr;
    if (!item || !icon->GetNode())
        return;
    RefreshItemDetails(icon->GetNode()->GetPosition(), item);
}

void PackageContentsPage::RefreshItemDetails(const SPoint& position, CProp* item)
{
    if (!m_pItemDetails)
        return;
    // The offset is fixed: an icon at (200, 100) puts the pop-up at (150, 285).
    m_pItemDetails->MoveTo({ position.x + DETAILS_DX, position.y + DETAILS_DY });
    m_pItemDetails->Describe(item);
    m_pItemDetails->SetVisible(true);
}

void PackageContentsPage::OnHide(CWidget*)
{
    SetVisible(false);
}
