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
    case 6: return rgb(100, 100, 100);   // window frame
    case 17: return rgb(109, 109, 109);  // grey text
    case 18: return rgb(0, 0, 0);        // button text
    case 20: return rgb(255, 255, 255);  // button highlight
    case 21: return rgb(105, 105, 105);  // 3-D dark shadow
    case 22: return rgb(227, 227, 227);  // 3-D light
    default: return rgb(0, 0, 0);
    }
}

ColorRef translateColor(OleColor c)
{
    if (c.value & 0x80000000u) return sysColor(static_cast<int>(c.value & 0xFFu));
    return c.value & 0x00FFFFFFu;
}

}  // namespace platform
