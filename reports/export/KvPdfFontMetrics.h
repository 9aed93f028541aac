// Metrics of the twelve standard PDF text fonts, taken from their metric twins (Liberation Sans,
// Serif and Mono match Arial, Times New Roman and Courier New), in 1/1000 of the font size.
#pragma once

#include <cstdint>

constexpr int kPdfFontCount = 12;

struct TKvPdfFontMetrics {
    int16_t ascent;             // top of the text cell above the baseline (Windows ascent)
    int16_t descent;            // bottom of the text cell below the baseline
    int16_t underlinePosition;  // below the baseline when negative
    int16_t underlineThickness;
    int16_t strikeOutPosition;  // above the baseline
    int16_t strikeOutThickness;
    uint16_t widths[224];       // Windows-1252 codes 32..255
};

// Font index = 4 x face (0 Helvetica, 1 Times, 2 Courier) + style (0 regular, 1 bold, 2 italic,
// 3 bold italic).
const TKvPdfFontMetrics& PdfFontMetrics(int font);
