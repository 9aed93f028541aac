// Values of the report canvas's tab stops that report formats store: justification, cell
// edges and the "after the previous stop" position.
#pragma once

namespace report {

// Justification of tab stops and justified text (the values are those report formats store).
enum TPrintJustify : unsigned char { pjCenter = 0, pjLeft = 1, pjRight = 2, pjBlock = 3 };

// Edges of a tab cell: bits left 1, right 2, top 4, bottom 8.
enum : int {
    blNone = 0, blLeft = 1, blRight = 2, blLeftRight = 3, blTop = 4, blLeftTop = 5, blRightTop = 6,
    blNoBottom = 7, blBottom = 8, blLeftBottom = 9, blRightBottom = 10, blNoTop = 11,
    blTopBottom = 12, blNoRight = 13, blNoLeft = 14, blAll = 15
};

// SetTab position meaning "directly after the previous tab stop".
inline constexpr double kTabAfterPrevious = -32768.0;
}  // namespace report
