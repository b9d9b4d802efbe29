/*
 * Fills a scrolling grid from a pool of icons that it reuses between lists. The first m_nShown
 * entries of m_vecIcons are the visible ones in grid order and the rest are hidden spares.
 * ShowProps refills the grid from the start, while InsertProp and RemovePropAt rotate one icon
 * across that border; all three finish in PlaceIcons, which sizes the inner area and sets
 * positions.
 */
#include "ui/character/CShowPropPanel.h"

#include "uikit/CPropIcon.h"
#include "uikit/GridPlacer.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"

#include <algorithm>

CPropIcon* CShowPropPanel::MakeIcon()
{
    auto* host = new CWidget();
    // With the anchor in the middle, the position set in PlaceIcons is the centre of the cell.
    host->SetAnchorPoint({ 0.5f, 0.5f });
    host->SetContentSize({ ICON_SIZE, ICON_SIZE });
    m_pScrollView->AddChild(host);
    auto* icon = new CPropIcon(
        host, [this](CPropIcon* tapped) { OnClickProp(tapped); },
        CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL);
    m_vecIcons.push_back(icon);
    return icon;
}

void CShowPropPanel::ShowProps(const std::vector<CProp*>& items)
{
    if (!m_pScrollView)
        return;
    const SSize view = m_pScrollView->GetContentSize();
    // Only the first grid with a real width sets this: 600 wide gives cells of 120, and a later
    // grid of another width uses 120 too.
    if (s_fCellWidth <= 0.0f && view.width > 0.0f)
        s_fCellWidth = view.width / static_cast<float>(FIRST_GRID_COLUMNS);

    for (size_t i = 0; i < items.size(); ++i) {
        CPropIcon* icon = i < m_vecIcons.size() ? m_vecIcons[i] : MakeIcon();
        icon->SetVisible(true);
        icon->InitByProp(items[i]);
    }
    // A hidden icon keeps its item until it is filled again.
    for (size_t i = items.size(); i < m_vecIcons.size(); ++i)
        m_vecIcons[i]->SetVisible(false);
    m_nShown = items.size();
    // The impossible height makes PlaceIcons size the inner area again.
    m_fInnerHeight = -1.0f;
    PlaceIcons(0);
}

void CShowPropPanel::InsertProp(size_t index, CProp* item)
{
    if (!m_pScrollView || index > m_nShown)
        return;
    // The rotate below needs an icon at position m_nShown, so one is made when no spare is left.
    if (m_nShown == m_vecIcons.size())
        MakeIcon();
    // The first hidden icon moves to its place.
    std::rotate(m_vecIcons.begin() + static_cast<std::ptrdiff_t>(index),
        m_vecIcons.begin() + static_cast<std::ptrdiff_t>(m_nShown),
        m_vecIcons.begin() + static_cast<std::ptrdiff_t>(m_nShown) + 1);
    // With A B C shown, D spare and index 1, the rotate gives A D B C, so D is filled here.
    CPropIcon* icon = m_vecIcons[index];
    icon->SetVisible(true);
    icon->InitByProp(item);
    ++m_nShown;
    PlaceIcons(index);
}

void CShowPropPanel::RemovePropAt(size_t index)
{
    if (!m_pScrollView || index >= m_nShown)
        return;
    m_vecIcons[index]->SetVisible(false);
    // It becomes the first hidden icon.
    std::rotate(m_vecIcons.begin() + static_cast<std::ptrdiff_t>(index),
        m_vecIcons.begin() + static_cast<std::ptrdiff_t>(index) + 1,
        m_vecIcons.begin() + static_cast<std::ptrdiff_t>(m_nShown));
    // Removing index 0 from A B C has given B C A; the lower count now leaves A among the spares.
    --m_nShown;
    PlaceIcons(index);
}

void CShowPropPanel::PlaceIcons(size_t from)
{
    const GridPlacer placer(m_pScrollView->GetContentSize(),
        { s_fCellWidth, ROW_HEIGHT, s_fCellWidth / 2.0f, FIRST_ROW_OFFSET }, m_nShown);
    // Cells are laid out from the top of the inner area, so a new height means placing the icons
    // before from again as well.
    if (placer.GetHeight() != m_fInnerHeight) {
        placer.SizeInner(*m_pScrollView);
        m_fInnerHeight = placer.GetHeight();
        from = 0;
    }
    for (size_t i = from; i < m_nShown; ++i)
        m_vecIcons[i]->GetNode()->SetPosition(placer.At(i));
}
