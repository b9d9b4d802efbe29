// The text markup over arbitrary bytes, as a chat line from another player may
// carry them: every element must come out within bounds, and the formatter must
// show it and tick its countdowns without fault.
#include "app/CGame.h"
#include "uikit/CRichTextFormatter.h"
#include "uikit/RichTextMarkup.h"
#include "engine/CRichText.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/InputLog.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Checks the parser alone, without label or game: each broken rule aborts, which the fuzzer
// records as a crash.
void CheckElements(const std::string& markup)
{
    SRichTextFormat base;
    base.m_nFontSize = 24;
    // The same predicate goes to the parser and judges its icons below, so an ICON element
    // numbered 0 or 16 means the parser did not heed it.
    const auto hasIcon = [](uint32_t n) { return n >= 1 && n <= 15; };
    size_t textBytes = 0;
    CRichTextParser parser;
    for (const SRichTextElement& e : parser.Parse(markup.c_str(), base, hasIcon)) {
        const uint32_t fontSize = e.m_Format.m_nFontSize;
        // The base size, 24 here, is exempt from the limits; any other size must lie between them,
        // both ends included.
        if (fontSize != base.m_nFontSize
            && (fontSize < RichTextMarkup::MIN_FONT_SIZE || fontSize > RichTextMarkup::MAX_FONT_SIZE))
            std::abort();
        if ((e.m_eKind == SRichTextElement::TEXT || e.m_eKind == SRichTextElement::COUNTDOWN)
            && e.m_strText.empty())
            std::abort();
        if (e.m_eKind == SRichTextElement::ICON && !hasIcon(e.m_nValue))
            std::abort();
        textBytes += e.m_strText.size();
    }
    // Escapes only drop bytes; nothing is made up.
    if (textBytes > markup.size())
        std::abort();
}

// Built on the first call and shared by later inputs, so each SetString meets what the previous
// input left. s_Panel must be initialised before s_pFormatter, whose initialiser adds the label to
// it.
CRichTextFormatter* Formatter()
{
    static TRetained<CWidget> s_Panel(new CWidget());
    static CRichTextFormatter* s_pFormatter = [] {
        s_Panel->SetContentSize({ 400, 300 });
        auto* label = new CTextLabel();
        label->SetIgnoreContentAdapt(false);
        label->SetContentSize({ 300, 40 });
        s_Panel->AddChild(label);
        return new CRichTextFormatter(label);
    }();
    return s_pFormatter;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    // The string keeps zero bytes, but c_str() passes no length: for "ab\0cd" the parser gets
    // "ab", while the size bound counts 5.
    const std::string markup(reinterpret_cast<const char*>(data), size);
    CheckElements(markup);
    CRichTextFormatter* formatter = Formatter();
    formatter->SetString(markup.c_str());
    // Runs after SetString and before the loop, so the sizes checked are those left after the
    // tick.
    CGame::Inst()->Update(2500);
    if (formatter->GetRichText()->GetElementCount() > 0)
        FuzzAccepted();
    for (size_t i = 0; i < formatter->GetRichText()->GetElementCount(); ++i)
        if (formatter->GetRichText()->GetElement(i)->GetFontSize() > RichTextMarkup::MAX_FONT_SIZE)
            std::abort();
    return 0;
}
