#include "uikit/CRichTextLog.h"

#include "uikit/CRichTextFormatter.h"
#include "engine/CPanel.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"

void CRichTextLog::Bind(CScrollView* view, CTextLabel* lineTemplate)
{
    m_pView = view;
    if (!view)
        return;
    view->SetLayoutType(ELayoutType::Vertical);
    if (lineTemplate) {
        m_pTemplate = TRetained<CTextLabel>(lineTemplate);
        if (lineTemplate->GetParent())
            lineTemplate->RemoveFromParent(false);
    }
}

void CRichTextLog::Add(const char* markup)
{
    if (!m_pView || !m_pTemplate || m_nMaxLines == 0)
        return;
    // The inner container lies between the top (view minus inner height) and 0, the
    // bottom; a player who scrolled up keeps the lines shown, counted from the top.
    const float y = m_pView->GetInnerContainer()->GetPositionY();
    const bool atBottom = y >= 0.0f;
    const float fromTop = y - (m_pView->GetContentSize().height - m_pView->GetInnerContainerSize().height);
    CRichTextFormatter* line = nullptr;
    if (m_Lines.size() < m_nMaxLines) {
        CTextLabel* label = static_cast<CTextLabel*>(m_pTemplate->CloneWidget());
        m_pView->AddChild(label);
        line = new CRichTextFormatter(label);
    } else {
        line = m_Lines.front();
        m_Lines.pop_front();
        // Held while it is out of the view, which would otherwise free it.
        TRetained<CWidget> widget(line->GetNode());
        m_pView->RemoveChild(widget.Get(), false);
        m_pView->AddChild(widget.Get());
    }
    m_Lines.push_back(line);
    ++m_nAdded;
    line->SetString(markup ? markup : "");
    float total = 0.0f;
    for (CRichTextFormatter* l : m_Lines)
        total += l->GetNode()->GetContentSize().height;
    m_pView->SetInnerContainerSize({ m_pView->GetInnerContainerSize().width, total });
    if (atBottom)
        m_pView->JumpToBottom();
    else
        m_pView->ScrollBy(fromTop);
}

void CRichTextLog::Clear()
{
    m_Lines.clear();
    if (m_pView)
        m_pView->RemoveAllChildren();
}
