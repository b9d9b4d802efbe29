/*
 * Puts a rich text in the place of a plain label and fills it from markup. The label leaves the
 * tree but stays held, because its font, size and colour are the defaults for each new text.
 * SetString parses the markup into elements and appends them in order; countdown elements are also
 * remembered, and OnTick rewrites them once a second. Names become buttons whose click asks the
 * server for that player. Init fills the icon table that all formatters share, so markup set
 * before it finds no icons.
 */
#include "uikit/CRichTextFormatter.h"

#include "CommonFile/CTabFile.h"
#include "CommonFile/Utf8.h"
#include "uikit/ClickSound.h"
#include "uikit/RichTextMarkup.h"
#include "engine/CButton.h"
#include "engine/CLayoutLoader.h"
#include "engine/CLogger.h"
#include "engine/CRichElement.h"
#include "engine/CRichText.h"
#include "engine/CTextLabel.h"
#include "engine/ILoadContext.h"
#include "engine/TextMetrics.h"
#include "model/CPlayer.h"
#include "model/IGameHost.h"
#include "protocol/FixedText.h"
#include "protocol/SocialMessages.h"

#include <cstdio>

namespace {

constexpr int TICK_MS = 1000;
constexpr float NAME_FONT_SIZE = 28.0f;
constexpr SColor WHITE { 255, 255, 255, 255 };
constexpr SColor NAME_COLOR { 255, 255, 0, 255 };

SColor ToColor(const SRichTextFormat& f)
{
    return { f.m_nRed, f.m_nGreen, f.m_nBlue, f.m_nOpacity };
}

// One for every formatter (main thread only): a log's lines are parsed in the same
// buffers.
CRichTextParser& Parser()
{
    static CRichTextParser parser;
    return parser;
}

} // namespace

std::map<uint32_t, TRetained<CSceneNode>> CRichTextFormatter::s_mapRichIcons;

CRichTextFormatter::CRichTextFormatter(CTextLabel* label)
    : m_trgTick(this, &CRichTextFormatter::OnTick)
{
    CRichText* rich = new CRichText();
    rich->SetAnchorPoint(label->GetAnchorPoint());
    // A fixed size is copied only when the label does not size itself by its content.
    if (label->IsIgnoreContentAdapt()) {
        rich->SetIgnoreContentAdapt(true);
    } else {
        rich->SetIgnoreContentAdapt(false);
        rich->SetSizeType(label->GetSizeType());
        rich->SetContentSize(label->GetContentSize());
        rich->SetSizePercent(label->GetSizePercent());
    }
    rich->SetPositionType(label->GetPositionType());
    rich->SetPosition(label->GetPosition());
    rich->SetPositionPercent(label->GetPositionPercent());
    // The rich text takes the label's parent and z-order, so it is drawn at the same depth. A
    // label without a parent leaves it outside any tree.
    if (CSceneNode* parent = label->GetParent())
        parent->AddChild(rich, label->GetLocalZOrder());
    // Held before it leaves the tree, which would otherwise delete it.
    m_pText = TRetained<CTextLabel>(label);
    label->RemoveFromParent(false);
    m_pRichText = rich;
    CreateFromExistWidget(nullptr, rich);
}

CRichTextFormatter::~CRichTextFormatter()
{
    // The timer would otherwise still hold a trigger that points at a destroyed formatter.
    m_trgTick.Unregister();
}

void CRichTextFormatter::Append(CRichElement* element)
{
    m_pRichText->PushBackElement(element);
    // SetString removes exactly this many elements, so every element has to be added through here.
    ++m_nElements;
}

// Turns the text into one element and empties the string. Returns null for an empty text, in which
// case nothing was added.
CRichElement* CRichTextFormatter::FlushString(std::string& pending, const SRichTextFormat& style)
{
    if (pending.empty())
        return nullptr;
    CRichElement* element = CRichElement::CreateText(
        0, ToColor(style), pending, m_pText->GetFontName(), static_cast<float>(style.m_nFontSize));
    Append(element);
    pending.clear();
    return element;
}

CButton* CRichTextFormatter::CreateNameButton(const std::string& name)
{
    CButton* button = new CButton();
    button->SetTitleText(name);
    button->SetTitleFontSize(NAME_FONT_SIZE);
    // No images: the title is all there is to see and to touch.
    button->SetContentSize(MeasureText(name, NAME_FONT_SIZE));
    const CPlayer* self = CPlayer::GetMainPlayer();
    // Without a main player no name counts as the player's own, so every name is yellow and can be
    // clicked.
    const bool own = self && self->GetPlayerName() == name;
    button->SetTitleColor(own ? WHITE : NAME_COLOR);
    button->SetTouchEnabled(!own);
    button->SetEnabled(!own);
    button->AddClickEventListener([this](CWidget* clicked) { OnClick(clicked); });
    return button;
}

void CRichTextFormatter::SetString(const char* markup)
{
    m_trgTick.Unregister();
    // Dropped before the elements go, since each entry holds a plain pointer to one of them.
    m_vecCountdowns.clear();
    // Removes from the back, so no index shifts: three elements go as 2, 1, 0.
    while (m_nElements > 0) {
        --m_nElements;
        m_pRichText->RemoveElement(static_cast<size_t>(m_nElements));
    }

    SRichTextFormat base;
    const SColor& color = m_pText->GetTextColor();
    base.m_nRed = color.r;
    base.m_nGreen = color.g;
    base.m_nBlue = color.b;
    base.m_nOpacity = color.a;
    base.m_nFontSize = static_cast<uint32_t>(m_pText->GetFontSize());

    // Lets the parser ask which icon numbers exist. The ICON case below relies on this, as it
    // clones the table entry without testing it.
    const auto hasIcon = [](uint32_t n) { return s_mapRichIcons.count(n) != 0; };
    for (SRichTextElement& e : Parser().Parse(markup, base, hasIcon)) {
        switch (e.m_eKind) {
        case SRichTextElement::TEXT:
            FlushString(e.m_strText, e.m_Format);
            break;
        case SRichTextElement::COUNTDOWN:
            if (CRichElement* element = FlushString(e.m_strText, e.m_Format))
                m_vecCountdowns.emplace_back(e.m_nValue, element);
            break;
        case SRichTextElement::ICON:
            // Each use gets its own clone, because a node can have only one parent; the table
            // keeps the original.
            Append(CRichElement::CreateCustom(0, WHITE, s_mapRichIcons[e.m_nValue]->Clone()));
            break;
        case SRichTextElement::NAME:
            Append(CRichElement::CreateCustom(0, WHITE, CreateNameButton(e.m_strText)));
            break;
        case SRichTextElement::LINE_BREAK:
            Append(CRichElement::CreateLineBreak(0));
            break;
        }
    }
    m_pRichText->FormatText();
    if (!m_vecCountdowns.empty())
        IGameHost::Get().Register(TICK_MS, &m_trgTick);
}

// Registers itself again only if a countdown moved. A countdown at 2 shows 1, then 0; the third
// tick changes nothing, and the ticking ends.
void CRichTextFormatter::OnTick()
{
    bool changed = false;
    for (auto& countdown : m_vecCountdowns) {
        if (countdown.first == 0)
            continue;
        --countdown.first;
        char text[16];
        std::snprintf(text, sizeof text, "%u", countdown.first);
        countdown.second->SetText(text);
        changed = true;
    }
    m_pRichText->MarkForRelayout();
    m_pRichText->FormatText();
    if (changed)
        IGameHost::Get().Register(TICK_MS, &m_trgTick);
}

void CRichTextFormatter::OnClick(CWidget* clicked)
{
    PlayClickSound();
    CButton* button = dynamic_cast<CButton*>(clicked);
    CPlayer* self = CPlayer::GetMainPlayer();
    // After a kick-out the chat stays on screen without a main player.
    if (!button || !self)
        return;
    // The button's title is the only record of whose name it is.
    const std::string& name = button->GetTitleText();
    if (name.empty() || name == self->GetPlayerName())
        return;
    CC2S_GetPlayerInfoByName request;
    // Cut on a character boundary, so the server never sees half a character.
    SetFixedText(request.m_szName, name.substr(0, Utf8PrefixLength(name, sizeof request.m_szName - 1)));
    self->Send(request);
}

// With a context, the table is read on the worker and the load returns to the main thread before
// it touches the shared icons. Without one, everything runs in the calling thread.
void CRichTextFormatter::Init(ILoadContext* ctx)
{
    CTabFile table;
    if (ctx)
        ctx->ToAsync();
    const bool read = table.Load("config/richicon.txt");
    if (ctx)
        ctx->ToSync();
    if (!read)
        return;
    for (unsigned row = 0; row < table.GetRowCount(); ++row) {
        const uint32_t number = table.Get<unsigned int>(0, row, 0u);
        const char* path = table.Get<const char*>(1, row, "");
        if (!path || !*path)
            continue;
        TRetained<CSceneNode> loaded(CLayoutLoader::Load(path, ctx));
        CSceneNode* icon = loaded ? loaded->GetFirstChild() : nullptr;
        if (!icon) {
            CLogger::Inst().Print("rich text icon %u skipped: %s", number, path);
            continue;
        }
        // Held before it leaves its parent, so the icon survives when the rest of the loaded
        // layout is released at the end of this row.
        TRetained<CSceneNode> held(icon);
        loaded->RemoveChild(icon, false);
        icon->SetPosition(0.0f, 0.0f);
        // If a number occurs twice, the later row replaces the earlier icon.
        s_mapRichIcons[number] = held;
    }
}
