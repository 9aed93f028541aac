// Exceptions at a control library's boundary, shown in an error box.
#include "platform/gui/ControlException.h"

#include "platform/gui/MessageBoxes.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace platform {

void ReportControlException(const char* caption, std::exception_ptr error, int message, std::intptr_t wParam,
                            std::intptr_t lParam)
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
    TMessageBoxRequest box;
    box.text = "MFC Exception: " + what + contents;
    box.caption = caption;
    box.flags = kMbOk | kMbIconError;
    try {
        MessageBoxes().Show(box);
    } catch (...) {
        // Showing the report failed as well: the failure result alone has to do.
    }
}

}  // namespace platform
