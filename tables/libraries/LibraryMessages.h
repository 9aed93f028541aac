// The message boxes of the library modules: one Yes/No question and one error box, replaceable
// so that tests and batch runs answer them without a screen.
#pragma once

#include <QString>

#include <functional>

namespace ostra {

constexpr int kLibAnswerYes = 6;
constexpr int kLibAnswerNo = 7;

// Confirmation with Yes and No and the question icon; returns 6 (Yes) or 7 (No).
int libraryAskYesNo(const QString& text);
// Error box with an OK button.
void libraryShowError(const QString& text);

using LibraryAskHandler = std::function<int(const QString&)>;
using LibraryErrorHandler = std::function<void(const QString&)>;
// Replaces the boxes; an empty handler restores the real one.
void setLibraryMessageHandlers(LibraryAskHandler ask, LibraryErrorHandler error);

}  // namespace ostra
