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
    // Appends pending as one text element in style and empties it; null (and
    // nothing appended) when pending is empty.
    CRichElement* FlushString(std::string& pending, const SRichTextFormat& style);

    void OnTick();
    void OnClick(CWidget* button);

    CRichText* GetRichText() const { return m_pRichText; }

private:
    void Append(CRichElement* element);
    CButton* CreateNameButton(const std::string& name);

    static std::map<uint32_t, TRetained<CSceneNode>> s_mapRichIcons;

    TRetained<CTextLabel> m_pText;
    // The root widget; it holds this formatter.
    CRichText* m_pRichText = nullptr;
    int m_nElements = 0;
    std::vector<std::pair<uint32_t, CRichElement*>> m_vecCountdowns;
    TClassTrigger<CRichTextFormatter> m_trgTick;
};
