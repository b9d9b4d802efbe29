/*
 * Fits an equipment row to its description and lets the rows of one list share a limit on ticks.
 * OnCreated finds the widgets and notes the laid-out text height, which Refresh uses as the lower
 * bound. SelectProp stores the limit and the sibling list before it hands over the prop, because
 * Refresh picks button or box from that limit. OnMultiSelect walks the same siblings to hide or
 * bring back their boxes.
 */
#include "ui/character/CEquipmentInfoItem.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/CRichTextFormatter.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/SetShown.h"
#include "engine/CRichText.h"
#include "engine/CScrollView.h"
#include "engine/CSoundPlayer.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"
#include "model/CPropEquipment.h"

#include <algorithm>

namespace {

const char* const ROW_LAYOUT = "zhujuezhuangbei/genghuanzhuangbei2.csb";
const char* const EQUIP_SOUND = "music/zhuangbei.wav";

} // namespace

CEquipmentInfoItem::CEquipmentInfoItem(ILoadContext* ctx, CWidget* widget)
    : m_bChooser(false)
{
    CreateFromExistWidget(ctx, widget);
}

CEquipmentInfoItem::CEquipmentInfoItem(ILoadContext* ctx, CWidget* widget, Callback callback)
    : m_fnCallback(std::move(callback))
    , m_bChooser(true)
{
    CreateFromExistWidget(ctx, widget);
}

CWidget* CEquipmentInfoItem::GetRes()
{
    // The lambda runs at the first call only and its result is kept, null included, so a layout
    // that failed to load is not tried again.
    static const TRetained<CWidget> s_Template = [] {
        CWidget* row = CUIFrame::GetRes(ROW_LAYOUT, nullptr);
        if (row)
            row->SetLayoutComponentEnabled(true);
        return TRetained<CWidget>(row);
    }();
    return s_Template.Get();
}

void CEquipmentInfoItem::OnCreated()
{
    CSoundPlayer::Inst().PreloadEffect(EQUIP_SOUND);
    CWidget* root = GetNode();
    if (CWidget* host = FindChild<CWidget>(root, "Image_6:Button_3:Button_3_0"))
        m_pIcon = new CPropIcon(host, CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL);
    m_pScroll = FindChild<CScrollView>(root, "ScrollView_2");
    if (m_pScroll) {
        m_pScroll->SetLayoutType(ELayoutType::Vertical);
        // Taken before Refresh first changes the view's size. Read later, it could be the height
        // of an earlier text, and the row would not shrink back.
        m_fMinTextHeight = m_pScroll->GetContentSize().height;
        if (CTextLabel* text = FindChild<CTextLabel>(m_pScroll, "Text_17"))
            m_pDescription = new CRichTextFormatter(text);
    }
    // The select button plays the equip sound itself, then the picker its click sound.
    m_pSelect = BindButton(root, "Button_4", [this](CWidget* w) { OnSelectEvent(w); });
    m_pCheck = BindCheckBox(
        root, "CheckBox_3", [this](CCheckBox* box, ECheckBoxEvent e) { OnMultiSelect(box, e); });
    SetChoiceVisible(m_bChooser, m_bChooser);
    m_pEquipped = FindChild<CWidget>(root, "Image_6:Image_5");
}

void CEquipmentInfoItem::SetChoiceVisible(bool select, bool check)
{
    SetShown(m_pSelect, select);
    SetShown(m_pCheck, check);
}

void CEquipmentInfoItem::SelectProp(CProp* prop, std::vector<CEquipmentInfoItem*>* rows, uint16_t maxCount)
{
    m_nMaxCount = maxCount;
    // The pointer is kept, not a copy, so the vector must stay alive for as long as this row's box
    // can be ticked.
    m_pRows = rows;
    ShowProp(prop);
}

void CEquipmentInfoItem::Refresh()
{
    CPropInfo::Refresh();
    const auto* equipment = dynamic_cast<const CPropEquipment*>(GetProp());
    SetShown(m_pEquipped, equipment && equipment->IsEquipped());
    if (!m_pScroll)
        return;
    const CRichText* text = m_pDescription ? m_pDescription->GetRichText() : nullptr;
    const float textHeight = std::max(text ? text->GetContentSize().height : 0.0f, m_fMinTextHeight);
    // Display rows keep their size; only the scrolled area takes the text height, so a long text
    // scrolls inside the view.
    if (!m_bChooser) {
        const float width = text ? text->GetContentSize().width : m_pScroll->GetContentSize().width;
        m_pScroll->SetInnerContainerSize({ width, textHeight });
        return;
    }
    const SSize view = m_pScroll->GetContentSize();
    // With a view of 80, a row of 150 and a text of 200, the row becomes 270 and the view 200. A
    // following text of 50 is raised to the minimum of 80, so the difference is -120 and the row
    // is back at 150.
    if (textHeight != view.height) {
        // The row grows (or shrinks) with its text, as a share of the list it is in;
        // the text view takes the difference and its neighbours keep their margins.
        CWidget* root = GetNode();
        SSize size = root->GetContentSize();
        size.height += textHeight - view.height;
        root->SetContentSize(size);
        if (const CSceneNode* parent = root->GetParent()) {
            const SSize& outer = parent->GetContentSize();
            if (outer.width > 0.0f && outer.height > 0.0f)
                root->SetSizePercent({ size.width / outer.width, size.height / outer.height });
        }
        m_pScroll->SetContentSize({ view.width, textHeight });
        for (CSceneNode* child : root->GetChildren())
            CUIFrame::RefreshLayoutComponent(dynamic_cast<CWidget*>(child));
    }
    m_pScroll->SetInnerContainerSize(m_pScroll->GetContentSize());
    // A limit of 0 gives the button, a higher one the box. This also brings back a box that
    // OnMultiSelect hid for the previous contents.
    SetChoiceVisible(m_nMaxCount == 0, m_nMaxCount > 0);
    if (m_pCheck)
        m_pCheck->SetSelected(false);
}

bool CEquipmentInfoItem::IsSelected() const
{
    return m_pCheck && m_pCheck->IsSelected();
}

void CEquipmentInfoItem::OnSelectEvent(CWidget*)
{
    if (!IsSoundOff())
        CSoundPlayer::Inst().PlayEffect(EQUIP_SOUND);
    if (m_fnCallback)
        m_fnCallback(this);
}

void CEquipmentInfoItem::OnMultiSelect(CCheckBox*, ECheckBoxEvent event)
{
    if (!m_pRows)
        return;
    // The visible rows come first; the first hidden one ends the list.
    std::vector<CEquipmentInfoItem*> shown;
    for (CEquipmentInfoItem* row : *m_pRows) {
        if (!row->GetNode()->IsVisible())
            break;
        shown.push_back(row);
    }
    const auto ticked = static_cast<size_t>(std::count_if(
        shown.begin(), shown.end(), [](const CEquipmentInfoItem* row) { return row->IsSelected(); }));
    // At the maximum the unticked rows lose their boxes; one untick below it brings
    // them back.
    const bool full = ticked >= m_nMaxCount;
    // With a maximum of 3, the third tick makes the list full. Unticking one leaves 2, and 2 + 1
    // equals the maximum, so the boxes return. At lower counts they are already visible and
    // nothing changes.
    if (!full && !(ticked + 1 == m_nMaxCount && event == ECheckBoxEvent::Unselected))
        return;
    const bool show = !full;
    // Ticked rows keep their boxes, since unticking one is the way back below the maximum.
    for (CEquipmentInfoItem* row : shown)
        if (!row->IsSelected() && row->m_pCheck)
            row->m_pCheck->SetVisible(show);
}
