// Windows input codes of Qt keys, buttons and modifiers, as the controls report and handle them.
#pragma once

#include <Qt>

#include <cstdint>

namespace platform {

// The Windows virtual-key code of a Qt key: letters, digits, the named keys, F1..F24, the
// keypad's keys and the punctuation keys (their OEM codes on the US layout; Qt's codes of
// '!'..'(' are those of Page Up..Down arrow, so a shifted digit is its digit's key). Keys
// without a code, letters beyond A..Z among them, give 0.
int virtualKey(int qtKey, Qt::KeyboardModifiers modifiers);
// Button state of the stock mouse events: left 1, right 2, middle 4.
std::int16_t stockButtons(Qt::MouseButtons buttons);
// Shift state of the stock key and mouse events: shift 1, control 2, alt 4.
std::int16_t stockShift(Qt::KeyboardModifiers modifiers);

}  // namespace platform
