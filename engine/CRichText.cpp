/*
 * Lays out a list of elements in two passes. The first splits text and nodes into rows and makes
 * the custom nodes children; the second, once the total height is known, gives those nodes their
 * positions. Changing the list only raises the dirty flag: sizes and positions stay as they were
 * until FormatText runs.
 */
#include "engine/CRichText.h"

#include "engine/TextMetrics.h"

#include <algorithm>
#include <cmath>

// The copy starts dirty and without children; the cloned nodes in its elements join it at its
// first FormatText.
CRichText::CRichText(const CRichText& other)
    : CWidget(other)
    , TLiveCount<CRichText>(other)
{
    for (const TRetained<CRichElement>& e : other.m_Elements)
        m_Elements.emplace_back(e->Copy());
}

void CRichText::PushBackElement(CRichElement* element)
{
    if (!element)
        return;
    m_Elements.emplace_back(element);
    m_bDirty = true;
}

void CRichText::RemoveElement(size_t index)
{
    if (index >= m_Elements.size())
        return;
    // Keeps the element, and through it the node, alive past the erase.
    TRetained<CRichElement> gone = m_Elements[index];
    m_Elements.erase(m_Elements.begin() + static_cast<std::ptrdiff_t>(index));
    if (CSceneNode* node = gone->GetNode())
        if (node->GetParent() == this)
            node->RemoveFromParent(true);
    m_bDirty = true;
}

CRichElement* CRichText::GetElement(size_t index) const
{
    return index < m_Elements.size() ? m_Elements[index].Get() : nullptr;
}

void CRichText::FormatText()
{
    // Without a width there is nothing to wrap at; a limit of 0 would put each character on a row
    // of its own.
    const bool wrap = !IsIgnoreContentAdapt() && GetContentSize().width > 0.0f;
    const float limit = GetContentSize().width;

    // Pass 1: rows of placed pieces (custom nodes keep their own row position).
    struct SPlaced
    {
        CSceneNode* pNode;
        float x;
        float height;
    };
    struct SRow
    {
        float width = 0.0f;
        float height = 0.0f;
        std::vector<SPlaced> nodes;
    };
    // One row exists from the start, so rows.back() is valid for the first element.
    std::vector<SRow> rows(1);
    auto newRow = [&rows] { rows.emplace_back(); };
    for (const TRetained<CRichElement>& e : m_Elements) {
        switch (e->GetKind()) {
        case ERichElementKind::LineBreak:
            // A row that gets no content keeps height 0, so two breaks in succession add no blank
            // space.
            newRow();
            break;
        case ERichElementKind::Text: {
            const std::string& text = e->GetText();
            const float size = e->GetFontSize();
            for (size_t pos = 0; pos < text.size();) {
                size_t length = 1;
                const float w = MeasureCharacter(text, pos, size, length);
                // At a limit of 100, a row 95 wide sends a character 10 wide to the next row. An
                // empty row takes even a character wider than the limit, since wrapping would only
                // leave a blank row behind.
                if (wrap && rows.back().width > 0.0f && rows.back().width + w > limit)
                    newRow();
                rows.back().width += w;
                rows.back().height = std::max(rows.back().height, size);
                pos += length;
            }
            break;
        }
        case ERichElementKind::Custom: {
            CSceneNode* node = e->GetNode();
            const SSize& s = node->GetContentSize();
            const float w = s.width * std::fabs(node->GetScaleX());
            const float h = s.height * std::fabs(node->GetScaleY());
            if (wrap && rows.back().width > 0.0f && rows.back().width + w > limit)
                newRow();
            rows.back().nodes.push_back({ node, rows.back().width, h });
            rows.back().width += w;
            rows.back().height = std::max(rows.back().height, h);
            if (node->GetParent() != this) {
                // AddOwnChild refuses a node that has a parent. Detaching without cleanup lets the
                // node's actions and schedules survive the move.
                node->RemoveFromParent(false);
                AddOwnChild(node, 0);
            }
            break;
        }
        }
    }

    float total = 0.0f;
    float widest = 0.0f;
    for (const SRow& row : rows) {
        total += row.height;
        widest = std::max(widest, row.width);
    }
    SetContentSize({ IsIgnoreContentAdapt() ? widest : GetContentSize().width, total });

    // Pass 2: custom nodes sit on their row's baseline, counted from the top.
    float top = total;
    for (const SRow& row : rows) {
        for (const SPlaced& placed : row.nodes) {
            // Adding the scaled anchor offset puts the node's lower left corner at x and at the
            // bottom of its row. Rows 20 and 30 high total 50, so their bottoms lie at 30 and 0.
            const SPoint a = placed.pNode->GetAnchorPointInPoints();
            placed.pNode->SetPosition(placed.x + a.x * std::fabs(placed.pNode->GetScaleX()),
                top - row.height + a.y * std::fabs(placed.pNode->GetScaleY()));
        }
        top -= row.height;
    }
    // rows is never empty, so a widget without elements needs its own case to report 0.
    m_nLines = m_Elements.empty() ? 0 : rows.size();
    m_bDirty = false;
}
