// System colours and automation colour translation.
#include "platform/gui/SysColor.h"

namespace platform {

ColorRef sysColor(int index)
{
    switch (index) {
    case COLOR_SCROLLBAR: return rgb(200, 200, 200);
    case COLOR_WINDOW: return rgb(255, 255, 255);
    case COLOR_WINDOWTEXT: return rgb(0, 0, 0);
    case COLOR_BTNFACE: return rgb(240, 240, 240);
    case COLOR_BTNSHADOW: return rgb(160, 160, 160);
    default: return rgb(0, 0, 0);
    }
}

ColorRef translateColor(OleColor c)
{
    if (c.value & 0x80000000u) return sysColor(static_cast<int>(c.value & 0xFFu));
    return c.value & 0x00FFFFFFu;
}

}  // namespace platform
