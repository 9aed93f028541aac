// The message boxes of the library modules: one Yes/No question and one error box, shown through
// the program's message-box seam (tests answer them with a scripted handler).
#pragma once

#include <QString>

namespace ostra {

// Confirmation caption, Yes and No with the question icon; returns 6 (Yes) or 7 (No).
int libraryAskYesNo(const QString& text);
// Error caption and icon, OK.
void libraryShowError(const QString& text);

}  // namespace ostra
