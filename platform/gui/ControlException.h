// What a control library does with an exception that reaches its boundary: it shows it in an
// error box and the call fails, so that no exception crosses into the host.
#pragma once

#include <cstdint>
#include <exception>

namespace platform {

// Shows "MFC Exception: what MSG contents : ..." with the control's name as caption; never throws.
void ReportControlException(const char* caption, std::exception_ptr error, int message, std::intptr_t wParam,
                            std::intptr_t lParam);

}  // namespace platform
