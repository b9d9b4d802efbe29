#pragma once
// The base of the screens that show a list of items as a scrolling grid of item icons
// (the inventory page, the item picker, and any screen that lays items out so). The
// derived screen finds its scroll view in its own layout and hands it over with
// SetScrollView in its OnCreated; ShowProps then lays out whatever list it is given,
// one icon per cell, row by row from the top, and a tap on an icon calls OnClickProp.
//
//     class CMyPage : public TScreenFrame<CMyPage, CShowPropPanel> { ... };
//     void CMyPage::OnCreated() { SetScrollView(FindChild<CScrollView>(GetNode(), "ScrollView_1")); }
//     ShowProps(items);
//
// Icons are pooled: a list shorter than an earlier one hides the icons past its end and
// a longer one creates icons only beyond the longest list shown so far; no icon goes
// while the screen lives. Every grid of the process shares one cell width: a fifth of
// the width of the first grid ever shown.
#include "uikit/CUIFrame.h"

#include <vector>

class CProp;
class CPropIcon;
class CScrollView;

class CShowPropPanel : public CUIFrame
{
public:
    static constexpr float ROW_HEIGHT = 130.0f;
    // The first row's centres lie this far below the top of the inner area.
    static constexpr float FIRST_ROW_OFFSET = 50.0f;
    static constexpr float ICON_SIZE = 100.0f;
    // Columns of the grid that sets the shared cell width.
    static constexpr unsigned FIRST_GRID_COLUMNS = 5;

    // Shows exactly these items, in this order.
    void ShowProps(const std::vector<CProp*>& items);
    // One item more or less where the grid already shows a list: only that item's icon
    // is drawn (or hidden); the icons after it move one cell. index is at most the
    // shown count (insert) or below it (remove); anything else changes nothing.
    void InsertProp(size_t index, CProp* item);
    void RemovePropAt(size_t index);
    // The icons showing the current list are the first this many.
    size_t GetShownCount() const { return m_nShown; }
    // A tapped icon of the grid; CPropIcon::GetProp is its item.
    virtual void OnClickProp(CPropIcon*) { }

    // Every icon made so far, in grid order; those past the current list are hidden.
    const std::vector<CPropIcon*>& GetIcons() const { return m_vecIcons; }

    // The shared cell width is taken from the first grid shown; tests start afresh.
    static void ResetCellWidth() { s_fCellWidth = 0.0f; }

protected:
    void SetScrollView(CScrollView* view) { m_pScrollView = view; }

private:
    CPropIcon* MakeIcon();
    // Sizes the inner area for the shown count and places the icons from `from` on
    // (all of them when the height changed).
    void PlaceIcons(size_t from);

    CScrollView* m_pScrollView = nullptr;
    // Owned by their host widgets inside the scroll view.
    std::vector<CPropIcon*> m_vecIcons;
    size_t m_nShown = 0;
    float m_fInnerHeight = -1.0f;

    static inline float s_fCellWidth = 0.0f;
};
