// Module state of the control library, and the report of exceptions at its boundary.
#include "graphctl/LumoraModule.h"

#include "platform/gui/MessageBoxes.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace lumora {
namespace {
std::atomic<long> g_nLocks{0};
}
void LockModule() { ++g_nLocks; }
void UnlockModule() { --g_nLocks; }
long ModuleLockCount() { return g_nLocks.load(); }

void ReportException(std::exception_ptr error, int message, std::intptr_t wParam, std::intptr_t lParam)
{
    std::string what = "unknown exception";
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (what.size() > 255) what.resize(255);
    char contents[120];
    std::snprintf(contents, sizeof contents, " MSG contents : message: %d, wParam: %d, lParam: %d", message,
                  static_cast<int>(wParam), static_cast<int>(lParam));
    platform::TMessageBoxRequest box;
    box.text = "MFC Exception: " + what + contents;
    box.caption = "Lumora";
    box.flags = platform::kMbOk | platform::kMbIconError;
    try {
        platform::MessageBoxes().Show(box);
    } catch (...) {
        // Showing the report failed as well: the failure result alone has to do.
    }
}
}  // namespace lumora
