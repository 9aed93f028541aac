// Error messages of the library's non-visual code go through one handler, so the GUI shows them
// in a message box and tests can read them.
#pragma once

#include <QString>

#include <functional>

using TKvErrorMessageHandler = std::function<void(const QString&)>;

// Installs the handler; an empty one restores the default (written to the log).
void SetKvErrorMessageHandler(TKvErrorMessageHandler handler);
// Shows a plain error message with an OK button.
void KvShowErrorMessage(const QString& message);
