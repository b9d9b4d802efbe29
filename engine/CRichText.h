#pragma once
// A rich-text widget: a list of elements laid out in rows from the top left. Text
// wraps character by character at the widget's width unless the size follows the
// content; custom nodes become children of the widget, so their buttons can be
// touched. Laying out sets the content height (and, following content, the width).
#include "engine/CRichElement.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"

#include <vector>

class CRichText : public CWidget, public TLiveCount<CRichText>
{
public:
    CRichText() = default;

    // The widget retains the element.
    void PushBackElement(CRichElement* element);
    // An index beyond the last element is ignored.
    void RemoveElement(size_t index);
    size_t GetElementCount() const { return m_Elements.size(); }
    // Null beyond the last element.
    CRichElement* GetElement(size_t index) const;

    void MarkForRelayout() { m_bDirty = true; }
    bool NeedsRelayout() const { return m_bDirty; }
    // Lays the elements out now.
    void FormatText();
    // Rows of the last layout.
    size_t GetLineCount() const { return m_nLines; }

protected:
    CRichText(const CRichText& other);
    CSceneNode* CloneSelf() const override { return new CRichText(*this); }
    // The custom nodes are children because of the elements; the copy makes its own.
    void CloneChildrenInto(CSceneNode*) const override { }

private:
    std::vector<TRetained<CRichElement>> m_Elements;
    bool m_bDirty = true;
    size_t m_nLines = 0;
};
