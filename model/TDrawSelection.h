// One selected or hit item of the frame (kind, number, world and screen rectangles, status).
// The model's selection list stores copies and compares entries by kind and number only.
#pragma once

#include "library/base/VekLib.h"

enum class TSelectionStatus { ssNotProcessed, ssInProces, ssProcessed };

struct TDrawSelection {
    int SelectionType = 0;  // item kind, 0 for none
    int SelectionNr = 0;    // item number
    TWRect SelectionWRect;
    TRect SelectionSRect;  // screen rectangle, pixels
    TSelectionStatus SelectionStatus = TSelectionStatus::ssNotProcessed;
};
