// Windows input codes of Qt keys, buttons and modifiers, as the controls report and handle them.
#pragma once

#include <Qt>

#include <cstdint>

namespace platform {

// The code of a Qt key: letters, digits, the named keys, F1..F24 and the keypad's decimal key.
// Other keys (punctuation among them: Qt's codes of '!'..'(' are those of Page Up..Down arrow)
// give 0.
int virtualKey(int qtKey, Qt::KeyboardModifiers modifiers);
// Button state of the stock mouse events: left 1, right 2, middle 4.
std::int16_t stockButtons(Qt::MouseButtons buttons);
// Shift state of the stock key and mouse events: shift 1, control 2, alt 4.
std::int16_t stockShift(Qt::KeyboardModifiers modifiers);

}  // namespace platform
