#include "ui/character/CShowPropPanel.h"

#include "app/uikit/CPropIcon.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"

#include <algorithm>

unsigned CShowPropPanel::GetColumns() const
{
    if (!m_pScrollView || s_fCellWidth <= 0.0f)
        return 1;
    // Truncated in single precision; a view narrower than one cell still has a column.
    const auto columns = static_cast<unsigned>(m_pScrollView->GetContentSize().width / s_fCellWidth);
    return std::max(1u, columns);
}

CPropIcon* CShowPropPanel::MakeIcon()
{
    auto* host = new CWidget();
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
    if (s_fCellWidth <= 0.0f && view.width > 0.0f)
        s_fCellWidth = view.width / static_cast<float>(FIRST_GRID_COLUMNS);
    const unsigned columns = GetColumns();

    for (size_t i = 0; i < items.size(); ++i) {
        CPropIcon* icon = i < m_vecIcons.size() ? m_vecIcons[i] : MakeIcon();
        icon->SetVisible(true);
        icon->InitByProp(items[i]);
    }
    // A hidden icon keeps its item until it is filled again.
    for (size_t i = items.size(); i < m_vecIcons.size(); ++i)
        m_vecIcons[i]->SetVisible(false);

    const size_t rows = (items.size() + columns - 1) / columns;
    const float height = std::max(static_cast<float>(rows) * ROW_HEIGHT, view.height);
    m_pScrollView->SetInnerContainerSize({ view.width, height });
    for (size_t i = 0; i < items.size(); ++i) {
        const float x = static_cast<float>(i % columns) * s_fCellWidth + s_fCellWidth / 2.0f;
        const float y = height - (static_cast<float>(i / columns) * ROW_HEIGHT + FIRST_ROW_OFFSET);
        m_vecIcons[i]->GetNode()->SetPosition(x, y);
    }
}
