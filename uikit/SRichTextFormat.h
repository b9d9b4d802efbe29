#pragma once

#include <cstdint>

// One style of rich text: colour with opacity and the font size in points.
struct SRichTextFormat
{
    uint8_t m_nRed = 255;
    uint8_t m_nGreen = 255;
    uint8_t m_nBlue = 255;
    uint8_t m_nOpacity = 255;
    uint32_t m_nFontSize = 0;

    bool operator==(const SRichTextFormat& o) const
    {
        return m_nRed == o.m_nRed && m_nGreen == o.m_nGreen && m_nBlue == o.m_nBlue
            && m_nOpacity == o.m_nOpacity && m_nFontSize == o.m_nFontSize;
    }
    bool operator!=(const SRichTextFormat& o) const { return !(*this == o); }
};
