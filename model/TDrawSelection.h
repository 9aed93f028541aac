// One selected or hit item of the frame (kind, number, world and screen rectangles, status).
// The model's selection list stores copies and compares entries by kind and number only.
#pragma once

#include "model/ModelWRect.h"

enum class TSelectionStatus { ssNotProcessed, ssInProces, ssProcessed };

// Screen rectangle in device pixels (Left, Top, Right, Bottom).
struct TSelectionSRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TDrawSelection {
    int SelectionType = 0;  // item kind, 0 for none
    int SelectionNr = 0;    // item number
    TWRect SelectionWRect;
    TSelectionSRect SelectionSRect;
    TSelectionStatus SelectionStatus = TSelectionStatus::ssNotProcessed;
};
