#include "engine/CLayoutLoader.h"

#include "engine/CBitmapText.h"
#include "engine/CButton.h"
#include "engine/CCheckBox.h"
#include "engine/CListView.h"
#include "engine/CLoadingBar.h"
#include "engine/CLogger.h"
#include "engine/CPageView.h"
#include "engine/CPicture.h"
#include "engine/CScrollView.h"
#include "engine/CSpriteFrameCache.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "engine/WorkerFileRead.h"
#include "engine/XmlText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The document element and the root node add two levels to the node nesting.
constexpr int XML_DEPTH = CLayoutLoader::MAX_DEPTH + 2;

float ReadFloat(const TiXmlElement* e, const char* name, float def)
{
    const char* text = e->Attribute(name);
    if (!text || !*text)
        return def;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value) || std::fabs(value) > 1e9)
        return def;
    return static_cast<float>(value);
}

float ReadSize(const TiXmlElement* e, const char* name, float def)
{
    return std::max(0.0f, ReadFloat(e, name, def));
}

int ReadInt(const TiXmlElement* e, const char* name, int def)
{
    const char* text = e->Attribute(name);
    if (!text || !*text)
        return def;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return def;
    return static_cast<int>(value);
}

bool ReadBool(const TiXmlElement* e, const char* name, bool def)
{
    const char* text = e->Attribute(name);
    if (!text)
        return def;
    if (std::strcmp(text, "true") == 0 || std::strcmp(text, "1") == 0)
        return true;
    if (std::strcmp(text, "false") == 0 || std::strcmp(text, "0") == 0)
        return false;
    return def;
}

std::string ReadText(const TiXmlElement* e, const char* name)
{
    const char* text = e->Attribute(name);
    if (!text)
        return {};
    return std::string(text, std::min(std::strlen(text), CLayoutLoader::MAX_TEXT_BYTES));
}

bool Has(const TiXmlElement* e, const char* name)
{
    return e->Attribute(name) != nullptr;
}

// "r,g,b" or "r,g,b,a", each 0-255; anything else keeps def.
SColor ReadColor(const TiXmlElement* e, const char* name, const SColor& def)
{
    const char* text = e->Attribute(name);
    if (!text)
        return def;
    long parts[4] = { 0, 0, 0, 255 };
    int count = 0;
    const char* p = text;
    while (count < 4) {
        char* end = nullptr;
        const long value = std::strtol(p, &end, 10);
        if (end == p || value < 0 || value > 255)
            return def;
        parts[count++] = value;
        if (*end != ',')
            break;
        p = end + 1;
    }
    if (count < 3)
        return def;
    return { static_cast<uint8_t>(parts[0]), static_cast<uint8_t>(parts[1]), static_cast<uint8_t>(parts[2]),
        static_cast<uint8_t>(parts[3]) };
}

float ReadFontSize(const TiXmlElement* e, const char* name, float def)
{
    return std::clamp(ReadFloat(e, name, def), 1.0f, CLayoutLoader::MAX_FONT_SIZE);
}

EScrollDirection ReadDirection(const TiXmlElement* e)
{
    const char* text = e->Attribute("direction");
    if (text && std::strcmp(text, "horizontal") == 0)
        return EScrollDirection::Horizontal;
    if (text && std::strcmp(text, "both") == 0)
        return EScrollDirection::Both;
    return EScrollDirection::Vertical;
}

CSceneNode* Create(const char* kind)
{
    static const struct
    {
        const char* name;
        CSceneNode* (*make)();
    } kinds[] = {
        { "Node", [] { return new CSceneNode(); } },
        { "Widget", []() -> CSceneNode* { return new CWidget(); } },
        { "Panel", []() -> CSceneNode* { return new CPanel(); } },
        { "Image", []() -> CSceneNode* { return new CPicture(); } },
        { "Text", []() -> CSceneNode* { return new CTextLabel(); } },
        { "BitmapText", []() -> CSceneNode* { return new CBitmapText(); } },
        { "Button", []() -> CSceneNode* { return new CButton(); } },
        { "CheckBox", []() -> CSceneNode* { return new CCheckBox(); } },
        { "TextField", []() -> CSceneNode* { return new CTextField(); } },
        { "LoadingBar", []() -> CSceneNode* { return new CLoadingBar(); } },
        { "ScrollView", []() -> CSceneNode* { return new CScrollView(); } },
        { "ListView", []() -> CSceneNode* { return new CListView(); } },
        { "PageView", []() -> CSceneNode* { return new CPageView(); } },
    };
    for (const auto& k : kinds)
        if (std::strcmp(k.name, kind) == 0)
            return k.make();
    return nullptr;
}

void ApplyNode(CSceneNode* n, const TiXmlElement* e)
{
    n->SetName(ReadText(e, "name"));
    n->SetTag(ReadInt(e, "tag", -1));
    n->SetLocalZOrder(ReadInt(e, "z", 0));
    n->SetAnchorPoint({ ReadFloat(e, "ax", 0.0f), ReadFloat(e, "ay", 0.0f) });
    n->SetContentSize({ ReadSize(e, "w", 0.0f), ReadSize(e, "h", 0.0f) });
    n->SetPosition(ReadFloat(e, "x", 0.0f), ReadFloat(e, "y", 0.0f));
    n->SetScaleX(ReadFloat(e, "sx", 1.0f));
    n->SetScaleY(ReadFloat(e, "sy", 1.0f));
    n->SetRotation(ReadFloat(e, "rotation", 0.0f));
    n->SetVisible(ReadBool(e, "visible", true));
    n->SetOpacity(static_cast<uint8_t>(std::clamp(ReadInt(e, "opacity", 255), 0, 255)));
    n->SetColor(ReadColor(e, "color", SColor()));
}

void ApplyWidget(CWidget* w, const TiXmlElement* e, bool followsContent)
{
    w->SetTouchEnabled(ReadBool(e, "touch", w->IsTouchEnabled()));
    w->SetEnabled(ReadBool(e, "enabled", true));
    w->SetBright(ReadBool(e, "bright", true));
    const bool margins
        = Has(e, "marginLeft") || Has(e, "marginRight") || Has(e, "marginTop") || Has(e, "marginBottom");
    if (ReadBool(e, "layout", false) || margins) {
        w->SetLayoutComponentEnabled(true);
        CLayoutComponent* c = w->GetComponent(CLayoutComponent::NAME);
        if (Has(e, "marginLeft"))
            c->SetLeftMargin(ReadFloat(e, "marginLeft", 0.0f));
        if (Has(e, "marginRight"))
            c->SetRightMargin(ReadFloat(e, "marginRight", 0.0f));
        if (Has(e, "marginTop"))
            c->SetTopMargin(ReadFloat(e, "marginTop", 0.0f));
        if (Has(e, "marginBottom"))
            c->SetBottomMargin(ReadFloat(e, "marginBottom", 0.0f));
    }
    const char* sizeType = e->Attribute("sizeType");
    if (sizeType && std::strcmp(sizeType, "percent") == 0) {
        w->SetSizeType(ESizeType::Percent);
        w->SetSizePercent({ ReadFloat(e, "percentW", 0.0f), ReadFloat(e, "percentH", 0.0f) });
    }
    const char* posType = e->Attribute("posType");
    if (posType && std::strcmp(posType, "percent") == 0) {
        w->SetPositionType(EPositionType::Percent);
        w->SetPositionPercent({ ReadFloat(e, "percentX", 0.0f), ReadFloat(e, "percentY", 0.0f) });
    }
    w->SetIgnoreContentAdapt(ReadBool(e, "autoSize", followsContent));
}

void ApplyKind(CSceneNode* n, const TiXmlElement* e)
{
    if (auto* text = dynamic_cast<CTextLabel*>(n)) {
        text->SetFontName(ReadText(e, "font"));
        text->SetFontSize(ReadFontSize(e, "fontSize", CTextLabel::DEFAULT_FONT_SIZE));
        text->SetTextColor(ReadColor(e, "textColor", SColor()));
        text->SetString(ReadText(e, "text"));
    } else if (auto* bitmap = dynamic_cast<CBitmapText*>(n)) {
        bitmap->SetFontFile(ReadText(e, "fontFile"));
        bitmap->SetGlyphHeight(ReadFontSize(e, "fontSize", CBitmapText::DEFAULT_GLYPH_HEIGHT));
        bitmap->SetString(ReadText(e, "text"));
    } else if (auto* picture = dynamic_cast<CPicture*>(n)) {
        const std::string image = ReadText(e, "image");
        if (!image.empty() && !picture->SetImage(image))
            CLogger::Inst().Print("layout image %s: not found", image.c_str());
    } else if (auto* button = dynamic_cast<CButton*>(n)) {
        button->SetTitleText(ReadText(e, "title"));
        button->SetTitleFontName(ReadText(e, "titleFont"));
        button->SetTitleFontSize(ReadFontSize(e, "titleFontSize", CButton::DEFAULT_TITLE_FONT_SIZE));
        button->SetTitleColor(ReadColor(e, "titleColor", SColor()));
    } else if (auto* box = dynamic_cast<CCheckBox*>(n)) {
        box->SetSelected(ReadBool(e, "selected", false));
    } else if (auto* field = dynamic_cast<CTextField*>(n)) {
        field->SetPlaceHolder(ReadText(e, "placeholder"));
        field->SetPasswordEnabled(ReadBool(e, "password", false));
        if (Has(e, "maxLength")) {
            field->SetMaxLengthEnabled(true);
            field->SetMaxLength(static_cast<size_t>(std::max(0, ReadInt(e, "maxLength", 0))));
        }
        field->SetString(ReadText(e, "text"));
    } else if (auto* bar = dynamic_cast<CLoadingBar*>(n)) {
        bar->SetPercent(ReadFloat(e, "percent", 0.0f));
    } else if (auto* list = dynamic_cast<CListView*>(n)) {
        list->SetDirection(ReadDirection(e));
        list->SetLayoutType(list->GetDirection() == EScrollDirection::Horizontal ? ELayoutType::Horizontal
                                                                                 : ELayoutType::Vertical);
        list->GetInnerContainer()->SetItemsMargin(ReadFloat(e, "margin", 0.0f));
    } else if (auto* scroll = dynamic_cast<CScrollView*>(n)) {
        scroll->SetDirection(ReadDirection(e));
        const char* stack = e->Attribute("stack");
        if (stack && std::strcmp(stack, "vertical") == 0)
            scroll->SetLayoutType(ELayoutType::Vertical);
        else if (stack && std::strcmp(stack, "horizontal") == 0)
            scroll->SetLayoutType(ELayoutType::Horizontal);
        scroll->SetInnerContainerSize({ ReadSize(e, "innerW", 0.0f), ReadSize(e, "innerH", 0.0f) });
    }
}

class CBuilder
{
public:
    explicit CBuilder(ILoadContext* ctx, const std::string& name)
        : m_pCtx(ctx)
        , m_Name(name)
    {
    }

    // Null when the element is no node kind (logged) or the file is too large.
    CSceneNode* Build(const TiXmlElement* e, int depth)
    {
        if (m_bFailed)
            return nullptr;
        if (depth > CLayoutLoader::MAX_DEPTH || ++m_nNodes > CLayoutLoader::MAX_NODES) {
            m_bFailed = true;
            CLogger::Inst().Print("layout %s: more than %zu nodes or %d levels, file refused", m_Name.c_str(),
                CLayoutLoader::MAX_NODES, CLayoutLoader::MAX_DEPTH);
            return nullptr;
        }
        CSceneNode* node = Create(e->Value());
        if (!node) {
            CLogger::Inst().Print("layout %s: unknown node kind '%s' skipped", m_Name.c_str(), e->Value());
            return nullptr;
        }
        node->setLoadContext(m_pCtx);
        ApplyNode(node, e);
        auto* widget = dynamic_cast<CWidget*>(node);
        if (widget)
            ApplyWidget(widget, e,
                dynamic_cast<CTextLabel*>(node) != nullptr || dynamic_cast<CBitmapText*>(node) != nullptr);
        ApplyKind(node, e);
        auto* pages = dynamic_cast<CPageView*>(node);
        for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            CSceneNode* child = Build(c, depth + 1);
            if (m_bFailed) {
                Discard(node);
                return nullptr;
            }
            if (!child)
                continue;
            if (pages) {
                if (auto* page = dynamic_cast<CPanel*>(child)) {
                    pages->AddPage(page);
                } else {
                    CLogger::Inst().Print("layout %s: a page view holds only panels", m_Name.c_str());
                    Discard(child);
                }
                continue;
            }
            node->AddChild(child);
        }
        if (auto* list = dynamic_cast<CListView*>(node))
            list->RefreshView();
        // The context is not used once its load has ended.
        node->setLoadContext(nullptr);
        return node;
    }

    // Frees a node nobody holds yet (a retain/release pair on a fresh object).
    static void Discard(CSceneNode* node)
    {
        node->Retain();
        node->Release();
    }

private:
    ILoadContext* m_pCtx;
    const std::string& m_Name;
    size_t m_nNodes = 0;
    bool m_bFailed = false;
};

} // namespace

CSceneNode* CLayoutLoader::Load(const std::string& path, ILoadContext* ctx)
{
    std::vector<unsigned char> bytes;
    if (!ReadFileOnWorker(path, bytes, ctx)) {
        CLogger::Inst().Print("layout %s: cannot be read", path.c_str());
        return nullptr;
    }
    return LoadFromBytes(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path, ctx);
}

CSceneNode* CLayoutLoader::LoadFromBytes(
    const char* data, size_t size, const std::string& name, ILoadContext* ctx)
{
    TiXmlDocument doc;
    if (!data || !ParseXmlText(doc, data, size, name.c_str(), XML_DEPTH))
        return nullptr;
    const TiXmlElement* layout = doc.RootElement();
    if (std::strcmp(layout->Value(), "Layout") != 0) {
        CLogger::Inst().Print("layout %s: not a layout file", name.c_str());
        return nullptr;
    }
    size_t sheets = 0;
    for (const TiXmlElement* s = layout->FirstChildElement("SpriteSheet"); s && sheets < MAX_SHEETS;
         s = s->NextSiblingElement("SpriteSheet"), ++sheets) {
        const std::string file = ReadText(s, "file");
        if (!file.empty())
            CSpriteFrameCache::Inst().AddSheet(file, ctx);
    }
    for (const TiXmlElement* e = layout->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Value(), "SpriteSheet") == 0 || std::strcmp(e->Value(), "Timeline") == 0)
            continue;
        CBuilder builder(ctx, name);
        return builder.Build(e, 1);
    }
    CLogger::Inst().Print("layout %s: no root node", name.c_str());
    return nullptr;
}

bool CLayoutLoader::ReadTimelineFrames(const char* data, size_t size, const std::string& name, int& frames)
{
    frames = 0;
    TiXmlDocument doc;
    if (!data || !ParseXmlText(doc, data, size, name.c_str(), XML_DEPTH))
        return false;
    const TiXmlElement* layout = doc.RootElement();
    if (std::strcmp(layout->Value(), "Layout") != 0)
        return false;
    if (const TiXmlElement* timeline = layout->FirstChildElement("Timeline"))
        frames = std::clamp(ReadInt(timeline, "frames", 0), 0, MAX_TIMELINE_FRAMES);
    return true;
}
