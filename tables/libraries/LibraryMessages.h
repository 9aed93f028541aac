// The message boxes of the library modules: one Yes/No question and one error box, shown through
// the program's message boxes (tests answer them with the scripted message-box handler).
#pragma once

#include <QString>

#include <functional>

namespace ostra {

// Confirmation caption, Yes and No with the question icon; returns 6 (Yes) or 7 (No).
int libraryAskYesNo(const QString& text);
// Error caption and icon, OK.
void libraryShowError(const QString& text);

using LibraryAskHandler = std::function<int(const QString&)>;
using LibraryErrorHandler = std::function<void(const QString&)>;
// Optional replacements of the two boxes; empty handlers use the program's message boxes.
void setLibraryMessageHandlers(LibraryAskHandler ask, LibraryErrorHandler error);

}  // namespace ostra
