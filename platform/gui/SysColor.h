// System colours of the classic desktop scheme and the translation of automation colours.
#pragma once

#include "platform/core/Component.h"
#include "platform/gui/DrawDevice.h"

namespace platform {

enum : int { COLOR_SCROLLBAR = 0, COLOR_WINDOW = 5, COLOR_WINDOWTEXT = 8, COLOR_BTNFACE = 15,
             COLOR_BTNSHADOW = 16 };

// A system colour by index (fixed values, so pictures do not depend on the desktop theme).
ColorRef sysColor(int index);
// 0x80000000 | index gives the system colour; otherwise the low 24 bits are 0x00BBGGRR.
ColorRef translateColor(OleColor c);
// The automation form of a system colour.
constexpr OleColor sysOleColor(int index) { return OleColor{0x80000000u | std::uint32_t(index)}; }

}  // namespace platform
