// The virtual-key codes that the cell grid and the in-place editors act on.
#pragma once

namespace nesvik::vk {

inline constexpr int Tab = 9, Enter = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27, Prior = 33, Next = 34,
                     End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46, Decimal = 110,
                     F2 = 113;

}  // namespace nesvik::vk
