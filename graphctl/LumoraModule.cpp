// Module state of the control library, and the report of exceptions at its boundary.
#include "graphctl/LumoraModule.h"

#include "platform/gui/ControlException.h"

#include <atomic>

namespace lumora {
namespace {
std::atomic<long> g_nLocks{0};
}
void LockModule() { ++g_nLocks; }
void UnlockModule() { --g_nLocks; }
long ModuleLockCount() { return g_nLocks.load(); }

void ReportException(std::exception_ptr error, int message, std::intptr_t wParam, std::intptr_t lParam)
{
    platform::ReportControlException("Lumora", error, message, wParam, lParam);
}
}  // namespace lumora
