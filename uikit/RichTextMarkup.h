#pragma once
// The game's text markup, cut into the elements a rich-text widget shows.
//
// '#' starts an escape, by the byte after it:
//   "#c" + up to 8 hex digits  colour AARRGGBB of the current style (fewer digits
//                              give a smaller number, so "#cff0000" is invisible red)
//   "#s" + digits               font size of the current style (none: unchanged)
//   "#[" / "#]"                 push a copy of the style / pop back to it
//   "#r"                        line break
//   "#" + digits                icon of that number, when the table has one
//   "#n" + name + "&"           player-name button (no '&': the name runs to the end)
//   "#t" + digits               countdown, shown as written, then ticking down
//   "##"                        a literal '#'
//   "# "                        nothing
//   '#' + any other byte        the '#' is dropped; so is a '#' at the very end
// Any other byte is text; UTF-8 passes through unchanged.
//
// Chat lines and other players' names reach this, so nothing in the markup may
// ask for unbounded work: digit runs saturate instead of wrapping, and the font
// size is clamped to a range any layout can take.
#include "uikit/SRichTextFormat.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SRichTextElement
{
    enum EKind
    {
        TEXT,
        // A text element that counts down from m_nValue seconds.
        COUNTDOWN,
        // m_nValue is the icon number.
        ICON,
        // m_strText is the player's name.
        NAME,
        LINE_BREAK,
    };

    EKind m_eKind = TEXT;
    std::string m_strText;
    SRichTextFormat m_Format;
    uint32_t m_nValue = 0;
};

namespace RichTextMarkup {

constexpr uint32_t MIN_FONT_SIZE = 1;
constexpr uint32_t MAX_FONT_SIZE = 200;

} // namespace RichTextMarkup

// Parses markup into buffers kept from one markup to the next: a log or a transcript
// that parses line after line allocates nothing once its buffers have grown to the
// lines it sees.
class CRichTextParser
{
public:
    // Elements of markup in order, starting from the base style; they stay valid until
    // the next Parse, and the caller's to change till then. hasIcon says whether the icon table holds a number: an unknown
    // icon inserts nothing and the text around it stays one element.
    std::vector<SRichTextElement>& Parse(
        const char* markup, const SRichTextFormat& base, const std::function<bool(uint32_t)>& hasIcon);

private:
    void Append(SRichTextElement::EKind kind, const char* text, size_t length, uint32_t value);
    // Appends the pending text as one element of kind, when there is any.
    void Flush(SRichTextElement::EKind kind = SRichTextElement::TEXT, uint32_t value = 0);
    void ReadColour(const char* s, size_t& i);
    void ReadSize(const char* s, size_t& i);
    void ReadIcon(const char* s, size_t& i, const std::function<bool(uint32_t)>& hasIcon);
    void ReadName(const char* s, size_t& i);
    void ReadCountdown(const char* s, size_t& i);

    std::vector<SRichTextFormat> m_Styles;
    std::string m_Pending;
    std::vector<SRichTextElement> m_Elements;
    // The texts of the last parse's elements, their storage kept for the next one's.
    std::vector<std::string> m_Spare;
};
