#pragma once

#include "CommonFile/TClassTrigger.h"
#include "uikit/CUIFrame.h"
#include "uikit/SRichTextFormat.h"
#include "engine/TRetained.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CButton;
class CRichElement;
class CRichText;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

// Shows markup (see RichTextMarkup.h) in place of a text label from a layout:
// a rich-text widget takes the label's placement, and the label, kept out of
// the tree, gives the base colour, size and font. The widget owns the
// formatter. Main thread only.
class CRichTextFormatter : public CUIFrame
{
public:
    using SRichTextFormat = ::SRichTextFormat;

    // Loads the icon table "config/richicon.txt" inside a load: the table is
    // read on the worker, the icons are built on the main thread.
    static void Init(ILoadContext* ctx);

    explicit CRichTextFormatter(CTextLabel* label);
    ~CRichTextFormatter() override;

    void OnCreated() override { }

    // Replaces the whole content, its countdowns and their pending tick.
    void SetString(const char* markup);

    void OnTick();
    void OnClick(CWidget* button);

    CRichText* GetRichText() const { return m_pRichText; }

private:
    void Append(CRichElement* element);
    // Makes element number used the next one of the content, a text in style, and
    // counts it; null (and nothing counted) for an empty text. The element there is
    // reused when it is a text, so that a content like the last one is shown in the
    // elements it had.
    CRichElement* PutText(size_t& used, const std::string& text, const SRichTextFormat& style);
    // The same for an element of another kind; the elements from used on go.
    void Put(size_t& used, CRichElement* element);
    // Removes the elements from index used on.
    void RemoveFrom(size_t used);
    CButton* CreateNameButton(const std::string& name);

    static std::map<uint32_t, TRetained<CSceneNode>> s_mapRichIcons;

    TRetained<CTextLabel> m_pText;
    // The root widget; it holds this formatter.
    CRichText* m_pRichText = nullptr;
    size_t m_nElements = 0;
    std::vector<std::pair<uint32_t, CRichElement*>> m_vecCountdowns;
    TClassTrigger<CRichTextFormatter> m_trgTick;
};
