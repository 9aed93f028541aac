// Module state of the control library: the count of living objects and server locks, which
// decides DllCanUnloadNow.
#pragma once

#include <cstdint>
#include <exception>

namespace lumora {
void LockModule();
void UnlockModule();
long ModuleLockCount();

// Shows an exception that reached the control's boundary in an error box: "MFC Exception: ",
// its text (at most 255 characters), then the message number and its two parameters. Nothing
// escapes the library: the caller answers its failure result.
void ReportException(std::exception_ptr error, int message, std::intptr_t wParam, std::intptr_t lParam);
}  // namespace lumora
