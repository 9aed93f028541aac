// World rectangle (Left, Right, Top, Bottom in m) as the selection list stores it.
#pragma once

struct TWRect {
    double Left = 0.0, Right = 0.0, Top = 0.0, Bottom = 0.0;
};
