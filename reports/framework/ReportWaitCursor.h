// The hourglass for the life of a report job; the screen cursor before it comes back afterwards.
#pragma once

#include "library/gui/VekLibGui.h"

class TReportWaitCursor {
public:
    TReportWaitCursor() = default;
    ~TReportWaitCursor() { VekCursorSet(FPrevious); }
    TReportWaitCursor(const TReportWaitCursor&) = delete;
    TReportWaitCursor& operator=(const TReportWaitCursor&) = delete;

private:
    int FPrevious = VekCursorWait();
};
