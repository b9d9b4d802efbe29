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

// Elements of markup in order, starting from the base style. hasIcon says
// whether the icon table holds a number: an unknown icon inserts nothing and
// the text around it stays one element.
std::vector<SRichTextElement> Parse(
    const char* markup, const SRichTextFormat& base, const std::function<bool(uint32_t)>& hasIcon);

} // namespace RichTextMarkup
