/*
 * Turns layout files into trees of scene nodes. Load and Preparse get their template through
 * ReadParsed, which asks the cache first and reads the file on a miss; LoadFromBytes hands its own
 * bytes to the cache. Both loading calls end in Instantiate, which adds the sprite sheets and then
 * lets Build create the nodes recursively, applying common, widget and kind attributes before
 * adding children. The Read helpers replace absent or unusable attributes with defaults.
 * ReadTimelineFrames stands apart: it parses the XML itself and leaves the cache alone.
 */
#include "engine/CLayoutLoader.h"

#include "engine/CBitmapText.h"
#include "engine/CButton.h"
#include "engine/CCheckBox.h"
#include "engine/CFileUtils.h"
#include "engine/CLayoutCache.h"
#include "engine/CListView.h"
#include "engine/CLoadingBar.h"
#include "engine/CLogger.h"
#include "engine/CPageView.h"
#include "engine/CPicture.h"
#include "engine/CScrollView.h"
#include "engine/CSpriteFrameCache.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "engine/ILoadContext.h"
#include "engine/LayoutNumbers.h"
#include "engine/XmlText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using SNode = CLayoutTemplate::SNode;
using A = ELayoutAttr;

// The text was converted when the template was parsed, so this is a lookup. An absent attribute
// and one that is no number both give def.
float ReadFloat(const SNode& e, A name, float def)
{
    const SNode::SValue* value = e.Find(name);
    return value && value->isFloat ? value->asFloat : def;
}

// The lower bound applies to def as well as to the attribute, so w="-5" gives 0.
float ReadSize(const SNode& e, A name, float def)
{
    return std::max(0.0f, ReadFloat(e, name, def));
}

int ReadInt(const SNode& e, A name, int def)
{
    const SNode::SValue* value = e.Find(name);
    return value && value->isInt ? value->asInt : def;
}

// The match is exact and case-sensitive: "True" or "yes" gives def, not false.
bool ReadBool(const SNode& e, A name, bool def)
{
    const char* text = e.Get(name);
    if (!text)
        return def;
    if (std::strcmp(text, "true") == 0 || std::strcmp(text, "1") == 0)
        return true;
    if (std::strcmp(text, "false") == 0 || std::strcmp(text, "0") == 0)
        return false;
    return def;
}

// An absent attribute and an empty one both give an empty string; callers that must tell them
// apart use Has. The cap counts bytes, not characters.
std::string ReadText(const SNode& e, A name)
{
    const char* text = e.Get(name);
    if (!text)
        return {};
    return std::string(text, std::min(std::strlen(text), CLayoutLoader::MAX_TEXT_BYTES));
}


// "r,g,b" or "r,g,b,a", each 0-255; anything else keeps def.
SColor ReadColor(const SNode& e, A name, const SColor& def)
{
    const char* text = e.Get(name);
    if (!text)
        return def;
    // Alpha starts at 255, so a colour of three parts is opaque.
    long parts[4] = { 0, 0, 0, 255 };
    int count = 0;
    const char* p = text;
    while (count < 4) {
        char* end = nullptr;
        const long value = std::strtol(p, &end, 10);
        // When there are no digits strtol leaves end at p, which rejects an empty part. A number
        // too big for long comes back as LONG_MAX or LONG_MIN and fails the range test. One bad
        // part discards the whole colour.
        if (end == p || value < 0 || value > 255)
            return def;
        parts[count++] = value;
        if (*end != ',')
            break;
        p = end + 1;
    }
    // "10,20,30" leaves the loop with count 3 and is accepted; "10,20" leaves it with 2 and gives
    // def. "10,20,30," never gets here, since its last comma starts a fourth part without digits.
    if (count < 3)
        return def;
    return { static_cast<uint8_t>(parts[0]), static_cast<uint8_t>(parts[1]), static_cast<uint8_t>(parts[2]),
        static_cast<uint8_t>(parts[3]) };
}

// The clamp covers def too: a size of 0 becomes 1 and 500 becomes MAX_FONT_SIZE.
float ReadFontSize(const SNode& e, A name, float def)
{
    return std::clamp(ReadFloat(e, name, def), 1.0f, CLayoutLoader::MAX_FONT_SIZE);
}

// An absent or unknown direction means vertical.
EScrollDirection ReadDirection(const SNode& e)
{
    const char* text = e.Get(A::Direction);
    if (text && std::strcmp(text, "horizontal") == 0)
        return EScrollDirection::Horizontal;
    if (text && std::strcmp(text, "both") == 0)
        return EScrollDirection::Both;
    return EScrollDirection::Vertical;
}

// The new node has no holder yet. ApplyKind and Build cast by the same kind without a check, so a
// class changed here must be changed there too. Unknown gives null, which Build logs.
CSceneNode* Create(ELayoutKind kind)
{
    switch (kind) {
    case ELayoutKind::Node:
        return new CSceneNode();
    case ELayoutKind::Widget:
        return new CWidget();
    case ELayoutKind::Panel:
        return new CPanel();
    case ELayoutKind::Image:
        return new CPicture();
    case ELayoutKind::Text:
        return new CTextLabel();
    case ELayoutKind::BitmapText:
        return new CBitmapText();
    case ELayoutKind::Button:
        return new CButton();
    case ELayoutKind::CheckBox:
        return new CCheckBox();
    case ELayoutKind::TextField:
        return new CTextField();
    case ELayoutKind::LoadingBar:
        return new CLoadingBar();
    case ELayoutKind::ScrollView:
        return new CScrollView();
    case ELayoutKind::ListView:
        return new CListView();
    case ELayoutKind::PageView:
        return new CPageView();
    case ELayoutKind::Unknown:
        break;
    }
    return nullptr;
}

// Sets each of these properties even when its attribute is absent, so the defaults here replace
// whatever the node's constructor chose.
void ApplyNode(CSceneNode* n, const SNode& e)
{
    n->SetName(ReadText(e, A::Name));
    n->SetTag(ReadInt(e, A::Tag, -1));
    n->SetLocalZOrder(ReadInt(e, A::Z, 0));
    n->SetAnchorPoint({ ReadFloat(e, A::Ax, 0.0f), ReadFloat(e, A::Ay, 0.0f) });
    n->SetContentSize({ ReadSize(e, A::W, 0.0f), ReadSize(e, A::H, 0.0f) });
    n->SetPosition(ReadFloat(e, A::X, 0.0f), ReadFloat(e, A::Y, 0.0f));
    n->SetScaleX(ReadFloat(e, A::Sx, 1.0f));
    n->SetScaleY(ReadFloat(e, A::Sy, 1.0f));
    n->SetRotation(ReadFloat(e, A::Rotation, 0.0f));
    n->SetVisible(ReadBool(e, A::Visible, true));
    // Clamped before the cast, which would otherwise wrap: 300 would become 44 instead of 255.
    n->SetOpacity(static_cast<uint8_t>(std::clamp(ReadInt(e, A::Opacity, 255), 0, 255)));
    n->SetColor(ReadColor(e, A::Color, SColor()));
}

// Touch falls back to the state the widget already has, while enabled and bright fall back to
// true. followsContent is the default for autoSize, and Build passes true for the two text kinds.
void ApplyWidget(CWidget* w, const SNode& e, bool followsContent)
{
    w->SetTouchEnabled(ReadBool(e, A::Touch, w->IsTouchEnabled()));
    w->SetEnabled(ReadBool(e, A::Enabled, true));
    w->SetBright(ReadBool(e, A::Bright, true));
    const bool margins
        = e.Has(A::MarginLeft) || e.Has(A::MarginRight) || e.Has(A::MarginTop) || e.Has(A::MarginBottom);
    // Either condition is enough, so a margin switches the component on even beside
    // layout="false".
    if (ReadBool(e, A::Layout, false) || margins) {
        w->SetLayoutComponentEnabled(true);
        // The pointer is used unchecked below, so the component has to be switched on before it is
        // looked up.
        CLayoutComponent* c = w->GetComponent(CLayoutComponent::NAME);
        // Margins the file leaves out stay unset rather than becoming 0, because a margin of 0
        // would still position the widget on that axis. One that is present but no number does
        // count as 0.
        if (e.Has(A::MarginLeft))
            c->SetLeftMargin(ReadFloat(e, A::MarginLeft, 0.0f));
        if (e.Has(A::MarginRight))
            c->SetRightMargin(ReadFloat(e, A::MarginRight, 0.0f));
        if (e.Has(A::MarginTop))
            c->SetTopMargin(ReadFloat(e, A::MarginTop, 0.0f));
        if (e.Has(A::MarginBottom))
            c->SetBottomMargin(ReadFloat(e, A::MarginBottom, 0.0f));
    }
    // Any text other than "percent" leaves the size type as it was, and the percent attributes are
    // then ignored. The position type below works the same way.
    const char* sizeType = e.Get(A::SizeType);
    if (sizeType && std::strcmp(sizeType, "percent") == 0) {
        w->SetSizeType(ESizeType::Percent);
        w->SetSizePercent({ ReadFloat(e, A::PercentW, 0.0f), ReadFloat(e, A::PercentH, 0.0f) });
    }
    const char* posType = e.Get(A::PosType);
    if (posType && std::strcmp(posType, "percent") == 0) {
        w->SetPositionType(EPositionType::Percent);
        w->SetPositionPercent({ ReadFloat(e, A::PercentX, 0.0f), ReadFloat(e, A::PercentY, 0.0f) });
    }
    w->SetIgnoreContentAdapt(ReadBool(e, A::AutoSize, followsContent));
}

// The node was made for e.kind (Create), so the kind names its class.
void ApplyKind(CSceneNode* n, const SNode& e)
{
    // Unknown is listed for completeness: Build returns before this call when Create made no node.
    // With no default label, a compiler can warn about a kind that was added but not handled.
    switch (e.kind) {
    case ELayoutKind::Text: {
        auto* text = static_cast<CTextLabel*>(n);
        text->SetFontName(ReadText(e, A::Font));
        text->SetFontSize(ReadFontSize(e, A::FontSize, CTextLabel::DEFAULT_FONT_SIZE));
        text->SetTextColor(ReadColor(e, A::TextColor, SColor()));
        text->SetString(ReadText(e, A::Text));
        break;
    }
    case ELayoutKind::BitmapText: {
        auto* bitmap = static_cast<CBitmapText*>(n);
        bitmap->SetFontFile(ReadText(e, A::FontFile));
        bitmap->SetGlyphHeight(ReadFontSize(e, A::FontSize, CBitmapText::DEFAULT_GLYPH_HEIGHT));
        bitmap->SetString(ReadText(e, A::Text));
        break;
    }
    case ELayoutKind::Image: {
        auto* picture = static_cast<CPicture*>(n);
        const std::string image = ReadText(e, A::Image);
        // A missing image is logged and the picture stays in the tree, so its siblings and
        // children are still built.
        if (!image.empty() && !picture->SetImage(image))
            CLogger::Inst().Print("layout image %s: not found", image.c_str());
        break;
    }
    case ELayoutKind::Button: {
        auto* button = static_cast<CButton*>(n);
        button->SetTitleText(ReadText(e, A::Title));
        button->SetTitleFontName(ReadText(e, A::TitleFont));
        button->SetTitleFontSize(ReadFontSize(e, A::TitleFontSize, CButton::DEFAULT_TITLE_FONT_SIZE));
        button->SetTitleColor(ReadColor(e, A::TitleColor, SColor()));
        break;
    }
    case ELayoutKind::CheckBox:
        static_cast<CCheckBox*>(n)->SetSelected(ReadBool(e, A::Selected, false));
        break;
    case ELayoutKind::TextField: {
        auto* field = static_cast<CTextField*>(n);
        field->SetPlaceHolder(ReadText(e, A::Placeholder));
        field->SetPasswordEnabled(ReadBool(e, A::Password, false));
        // The limit is in place before the initial text is set. A negative length is raised to 0
        // before the cast, since -1 as size_t would be a huge limit.
        if (e.Has(A::MaxLength)) {
            field->SetMaxLengthEnabled(true);
            field->SetMaxLength(static_cast<size_t>(std::max(0, ReadInt(e, A::MaxLength, 0))));
        }
        field->SetString(ReadText(e, A::Text));
        break;
    }
    case ELayoutKind::LoadingBar:
        static_cast<CLoadingBar*>(n)->SetPercent(ReadFloat(e, A::Percent, 0.0f));
        break;
    case ELayoutKind::ListView: {
        auto* list = static_cast<CListView*>(n);
        list->SetDirection(ReadDirection(e));
        // A list stacks along one axis, so "both" keeps its scroll direction but stacks
        // vertically.
        list->SetLayoutType(list->GetDirection() == EScrollDirection::Horizontal ? ELayoutType::Horizontal
                                                                                 : ELayoutType::Vertical);
        list->GetInnerContainer()->SetItemsMargin(ReadFloat(e, A::Margin, 0.0f));
        break;
    }
    case ELayoutKind::ScrollView: {
        auto* scroll = static_cast<CScrollView*>(n);
        scroll->SetDirection(ReadDirection(e));
        // Without a known stack value the layout type is not touched.
        const char* stack = e.Get(A::Stack);
        if (stack && std::strcmp(stack, "vertical") == 0)
            scroll->SetLayoutType(ELayoutType::Vertical);
        else if (stack && std::strcmp(stack, "horizontal") == 0)
            scroll->SetLayoutType(ELayoutType::Horizontal);
        scroll->SetInnerContainerSize({ ReadSize(e, A::InnerW, 0.0f), ReadSize(e, A::InnerH, 0.0f) });
        break;
    }
    case ELayoutKind::Node:
    case ELayoutKind::Widget:
    case ELayoutKind::Panel:
    case ELayoutKind::PageView:
    case ELayoutKind::Unknown:
        break;
    }
}

// Frees a node nobody holds yet (a retain/release pair on a fresh object).
void Discard(CSceneNode* node)
{
    node->Retain();
    node->Release();
}

// Makes the node of e and its subtree; null (logged) for an unknown kind.
CSceneNode* Build(const SNode& e, ILoadContext* ctx, const std::string& name)
{
    // The recursion needs no depth check of its own: ParseNode marks deeper trees as refused, and
    // Instantiate stops at those before calling Build.
    CSceneNode* node = Create(e.kind);
    if (!node) {
        CLogger::Inst().Print("layout %s: unknown node kind '%s' skipped", name.c_str(), e.element.c_str());
        return nullptr;
    }
    // Set before any attribute is applied and cleared after the children are in, so the setters
    // run with the context in place.
    node->setLoadContext(ctx);
    ApplyNode(node, e);
    // Every kind but Node is a widget.
    if (e.kind != ELayoutKind::Node)
        ApplyWidget(static_cast<CWidget*>(node), e,
            e.kind == ELayoutKind::Text || e.kind == ELayoutKind::BitmapText);
    ApplyKind(node, e);
    auto* pages = e.kind == ELayoutKind::PageView ? static_cast<CPageView*>(node) : nullptr;
    // The count includes children of unknown kind that will be skipped, so it is an upper bound.
    // Pages go in through AddPage instead.
    if (!pages)
        node->ReserveChildren(e.children.size());
    for (const SNode& c : e.children) {
        CSceneNode* child = Build(c, ctx, name);
        // An unknown child costs only its own subtree; the siblings after it are still built.
        if (!child)
            continue;
        // The template's kind decides whether the cast to CPanel is valid. A child that is no
        // panel has already been built and has no holder, so it must be discarded here or it would
        // leak.
        if (pages) {
            if (c.kind == ELayoutKind::Panel) {
                pages->AddPage(static_cast<CPanel*>(child));
            } else {
                CLogger::Inst().Print("layout %s: a page view holds only panels", name.c_str());
                Discard(child);
            }
            continue;
        }
        node->AddChild(child);
    }
    // Runs after the loop, so the list is refreshed once with its items in place.
    if (e.kind == ELayoutKind::ListView)
        static_cast<CListView*>(node)->RefreshView();
    // The context is not used once its load has ended.
    node->setLoadContext(nullptr);
    return node;
}

// The parsed file, from the cache when it was read in this generation.
std::shared_ptr<const CLayoutTemplate> ReadParsed(const std::string& path)
{
    // Taken before the file is read, so that an install ending during the read
    // leaves the entry to be checked again.
    const uint64_t generation = CFileUtils::Inst().GetAssetGeneration();
    std::shared_ptr<const CLayoutTemplate> layout = CLayoutCache::Inst().GetRead(path, generation);
    if (layout)
        return layout;
    std::vector<unsigned char> bytes;
    // A changed generation does not by itself mean a new parse: Get compares these bytes with the
    // stored ones and, if they are equal, restamps the entry.
    if (CFileUtils::Inst().ReadBytes(path, bytes))
        return CLayoutCache::Inst().Get(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), generation);
    CLogger::Inst().Print("layout %s: cannot be read", path.c_str());
    return nullptr;
}

} // namespace

CSceneNode* CLayoutLoader::Load(const std::string& path, ILoadContext* ctx)
{
    // A layout not parsed yet is read and parsed on the load worker, so that the
    // main thread only builds it; one already parsed takes the same steps.
    if (ctx)
        ctx->ToAsync();
    // This shared pointer keeps the template alive through the build, even if another thread
    // clears the cache or evicts the entry meanwhile.
    const std::shared_ptr<const CLayoutTemplate> layout = ReadParsed(path);
    // Comes before the null check, so a failed load also switches back before returning.
    if (ctx)
        ctx->ToSync();
    if (!layout)
        return nullptr;
    return Instantiate(*layout, path, ctx);
}

// The template itself is dropped here; what remains is the cache entry, if it fitted. A layout
// that is refused or has no root still gives true, as Instantiate is what rejects those.
bool CLayoutLoader::Preparse(const std::string& path)
{
    return ReadParsed(path) != nullptr;
}

size_t CLayoutLoader::PreparseAll()
{
    size_t parsed = 0;
    for (const std::string& path : CFileUtils::Inst().ListFiles()) {
        // Layouts keep the ".csb" of the names screens load them by; the characters'
        // icons are layouts named without an extension.
        const std::string file = path.substr(path.rfind('/') + 1);
        // Without a slash rfind gives npos, and adding 1 wraps to 0, so file is the whole path.
        // Dots in folder names do not count. The size test keeps the subtraction from wrapping and
        // leaves out a file named just ".csb".
        const bool layout = file.find('.') == std::string::npos
            || (file.size() > 4 && file.compare(file.size() - 4, 4, ".csb") == 0);
        // A file that fails is left out of the count and does not stop the walk.
        if (layout && Preparse(path))
            ++parsed;
    }
    return parsed;
}

// The name is also the cache key, so different bytes under the name of a file replace that file's
// entry. The entry gets generation 0, which makes the next Load of that path read the file again.
CSceneNode* CLayoutLoader::LoadFromBytes(
    const char* data, size_t size, const std::string& name, ILoadContext* ctx)
{
    const std::shared_ptr<const CLayoutTemplate> layout = CLayoutCache::Inst().Get(name, data, size);
    if (!layout)
        return nullptr;
    return Instantiate(*layout, name, ctx);
}

CSceneNode* CLayoutLoader::Instantiate(const CLayoutTemplate& layout, const std::string& name, ILoadContext* ctx)
{
    // Sheets come before the nodes because images may name their frames. They are added even when
    // the layout then turns out to be refused or without a root.
    for (const std::string& sheet : layout.GetSheets())
        CSpriteFrameCache::Inst().AddSheet(sheet, ctx);
    if (layout.IsRefused()) {
        CLogger::Inst().Print("layout %s: more than %zu nodes or %d levels, file refused", name.c_str(),
            CLayoutLoader::MAX_NODES, CLayoutLoader::MAX_DEPTH);
        return nullptr;
    }
    const CLayoutTemplate::SNode* root = layout.GetRoot();
    if (!root) {
        CLogger::Inst().Print("layout %s: no root node", name.c_str());
        return nullptr;
    }
    return Build(*root, ctx, name);
}

// Zeroes frames first, so the caller has a defined value after a false return too.
bool CLayoutLoader::ReadTimelineFrames(const char* data, size_t size, const std::string& name, int& frames)
{
    frames = 0;
    TiXmlDocument doc;
    if (!data || !ParseXmlText(doc, data, size, name.c_str(), MAX_XML_DEPTH))
        return false;
    const TiXmlElement* layout = doc.RootElement();
    if (std::strcmp(layout->Value(), "Layout") != 0)
        return false;
    // The range is 0 to MAX_TIMELINE_FRAMES, which is 36000: "90" stays 90, "-5" becomes 0 and
    // "40000" becomes 36000.
    if (const TiXmlElement* timeline = layout->FirstChildElement("Timeline"))
        if (ParseLayoutInt(timeline->Attribute("frames"), frames))
            frames = std::clamp(frames, 0, MAX_TIMELINE_FRAMES);
    return true;
}
