#pragma once
// The small description pop-up of the store, the shops and the welfare and activity
// screens ("fuli/wupingshuoming.csb"): hidden until a reward icon asks for it, its box moved
// next to the icon, the item's description written into its text as rich text; a tap
// anywhere on it hides it again. Built once by its page and kept with the page's tree.
#include "uikit/CUIFrame.h"
#include "engine/Geometry.h"

class CProp;
class CPropIcon;
class CRichTextFormatter;
class CSceneNode;

class ItemDescriptionPopup : public CUIFrame
{
public:
    static constexpr const char* LAYOUT = "fuli/wupingshuoming.csb";

    // Added hidden to parent; null, with a log line, when the layout is missing.
    static ItemDescriptionPopup* Create(CSceneNode* parent);

    void OnCreated() override;

    // The box (the pop-up's first child) at p, in the pop-up's coordinates.
    void MoveTo(const SPoint& p);
    // The box beside an icon of a list row: the icon's position in the list's inner
    // space, moved by the list's place and its parent's, back into the pop-up's
    // parent, less the page's offset.
    void PlaceBeside(const SPoint& position, const CSceneNode* list, const SPoint& offset);
    // Where a row's reward icon lies in the space of the row's list: the icon's place in
    // the row, moved by the row's holder and by the holder's parent.
    static SPoint RowIconPosition(const CPropIcon* icon, const CUIFrame* row);
    // Equipment from its template values, anything else by its name and text.
    void Describe(CProp* item);
    void OnHideItemDetails(CWidget* sender);

    CSceneNode* GetBox() const;

private:
    ItemDescriptionPopup() = default;

    CRichTextFormatter* m_pFormatter = nullptr;
};
