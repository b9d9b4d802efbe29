/*
 * Sets two pieces of equipment side by side, each with its icon and full description.
 * ShowPropEquipment fixes the left piece in m_pLeft, clears the right side and opens the window. A
 * tap on the right icon runs OnSelect, which opens the equipment picker, and OnSelected then draws
 * the picked piece. The right piece is not kept in a member; it lives only in what its icon and
 * text show.
 */
#include "ui/character/EquipmentContrastPanel.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/CPropInfo.h"
#include "uikit/CRichTextFormatter.h"
#include "uikit/FindChild.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPropEquipment.h"
#include "ui/character/CEquipmentChangePanel.h"

#include <sstream>

namespace {

const char* const LAYOUT = "zhujuezhuangbei/zhuangbeiduibi.csb";
const char* const CIRCLE = "Image_1:Image_17:Image_4:Image_3:mofazhen";

// The scroll view's text, wrapped in a rich-text formatter.
CRichTextFormatter* MakeText(CScrollView* scroll, const char* name)
{
    // A missing scroll view or label gives null, which ShowDescription accepts for either
    // argument.
    if (!scroll)
        return nullptr;
    scroll->SetLayoutType(ELayoutType::Vertical);
    CTextLabel* text = FindChild<CTextLabel>(scroll, name);
    return text ? new CRichTextFormatter(text) : nullptr;
}

// A piece's full description from the top of its view; the empty text for none.
void ShowDescription(CRichTextFormatter* formatter, CScrollView* scroll, CProp* item)
{
    // Going back to the top keeps a new text from opening at the scroll position of the one
    // before.
    if (scroll)
        scroll->JumpToTop();
    if (!formatter)
        return;
    std::ostringstream text;
    // The cast gives null for no item and for anything that is not equipment. The stream then
    // stays empty, and setting it wipes the earlier text.
    if (auto* equipment = dynamic_cast<CPropEquipment*>(item))
        CPropInfo::FormatEquipmentDesc(equipment, text);
    // The temporary string lives until the end of this statement, so the pointer holds during the
    // call but must not be kept after it.
    formatter->SetString(text.str().c_str());
}

} // namespace

EquipmentContrastPanel::EquipmentContrastPanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void EquipmentContrastPanel::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    BindButton(
        root, "Image_1:Image_17:Button_1", [this](CWidget* w) { OnHide(w); }, EClickSound::Play);
    CWidget* circle = FindChild<CWidget>(root, CIRCLE);
    // The left icon gets no click handler, as its piece is set only through ShowPropEquipment.
    if (CWidget* host = FindChild<CWidget>(circle, "Image_18:Image_38_3:Button_2"))
        m_pLeftIcon = new CPropIcon(host, 0);
    m_pRightIcon = BindIconSlot(
        FindChild<CWidget>(circle, "Image_18_0:Image_2:Button_3"), 0, [this](CWidget* w) { OnSelect(w); },
        EClickSound::Play);
    // The scroll views must be found before the formatters are made, because MakeText looks for
    // its label inside them.
    m_pLeftScroll = FindChild<CScrollView>(circle, "Image_18:ScrollView_2");
    m_pRightScroll = FindChild<CScrollView>(circle, "Image_18_0:ScrollView_1");
    m_pLeftText = MakeText(m_pLeftScroll, "Text_17");
    m_pRightText = MakeText(m_pRightScroll, "Text_7");
}

void EquipmentContrastPanel::ShowPropEquipment(CPropEquipment* item)
{
    // A null item leaves the window as it was, shown or hidden.
    if (!item)
        return;
    m_pLeft = item;
    if (m_pLeftIcon)
        m_pLeftIcon->InitByProp(item);
    // The right icon is emptied here and its text in Refresh, so a piece compared earlier does not
    // stay beside the new left one.
    if (m_pRightIcon)
        m_pRightIcon->InitByProp(nullptr);
    Refresh();
    GetNode()->SetVisible(true);
}

void EquipmentContrastPanel::Refresh()
{
    ShowDescription(m_pLeftText, m_pLeftScroll, m_pLeft.GetPtr());
    // A new left side starts the right one afresh, from its top too.
    ShowDescription(m_pRightText, m_pRightScroll, nullptr);
}

void EquipmentContrastPanel::OnSelect(CWidget*)
{
    CEquipmentChangePanel* picker = CEquipmentChangePanel::Inst();
    // Without a left piece the filter would have no type to match against.
    if (!m_pLeft || !picker)
        return;
    // Any piece of the left one's equipment type, worn ones too.
    picker->ShowSelectEquipment([this](const std::vector<CProp*>& items) { OnSelected(items); },
        [this](CProp* candidate) {
            // m_pLeft is read when the filter runs, not when it is made. The left piece itself is
            // left out, so it cannot be compared with itself.
            return candidate && candidate != m_pLeft.GetPtr() && candidate->GetType() == m_pLeft->GetType();
        });
}

void EquipmentContrastPanel::OnSelected(const std::vector<CProp*>& items)
{
    // An empty pick clears the right icon and its text.
    CProp* item = items.empty() ? nullptr : items.front();
    if (m_pRightIcon)
        m_pRightIcon->InitByProp(item);
    // Only the right side is redrawn, so the left description keeps its scroll position.
    ShowDescription(m_pRightText, m_pRightScroll, item);
}

void EquipmentContrastPanel::OnHide(CWidget*)
{
    GetNode()->SetVisible(false);
}
