// Dotted paragraph numbers of report sections (1, 2.3, 2.3.1; at most five levels) and their
// level arithmetic and order.
#pragma once

#include "library/TKvObject.h"

#include <array>

class TKvReportSectionNumbering : public TKvObject {
public:
    static constexpr int kMaxLevel = 5;
    // Levels 1..5 at index 1..5; index 0 is unused. Missing levels are 0.
    using Numbers = std::array<int, kMaxLevel + 1>;

    const QString& Text() const { return FText; }
    // Stores text; refuses (EReportSectionNumberingError, text unchanged) a ".0" anywhere and any
    // character other than digits and dots.
    void SetText(const QString& text);
    // Dot-separated parts of the trimmed text; 0 for an empty text ("1." has level 2).
    int GetLevel() const;

    // The number at the 1-based level; 0 for a missing part, and for an empty part or one too
    // long for an integer.
    static int GetNumberFromText(int level, const QString& text);
    static void TextToNumbers(const QString& text, Numbers& numbers);
    // Level 1 always, then each further level up to the first 0 (3, 0, 2 gives "3").
    static QString NumbersToText(const Numbers& numbers);
    // The number after text at level (1..5): that level + 1, deeper levels 0.
    static QString NextNumberingText(const QString& text, int level);

    // "1", "1.1", ... for level 1, 2, ... (not validated).
    void TextStartNumbering(int level);
    void TextNextNumbering(int level);
    // Takes the source's text through SetText; a null source changes nothing.
    void Copy(const TKvReportSectionNumbering* source);
    // Sign of other minus this, level by level: +1 when other is the greater number.
    int Compare(const TKvReportSectionNumbering& other) const;

private:
    QString FText;
};
