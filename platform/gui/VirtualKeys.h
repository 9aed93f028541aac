// Windows virtual-key codes of Qt keys, as the controls report and handle them.
#pragma once

#include <Qt>

namespace platform {

// The code of a Qt key: letters, digits, the named keys, F1..F24 and the keypad's decimal key.
// Other keys (punctuation among them: Qt's codes of '!'..'(' are those of Page Up..Down arrow)
// give 0.
int virtualKey(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace platform
