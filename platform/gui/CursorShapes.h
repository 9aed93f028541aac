// Cursor handles: the program names its cursor shapes by number, and a control it hosts shows a
// handle it was given through the program's resolver, one for the whole process.
#pragma once

#include <QCursor>

#include <optional>

namespace platform {

using CursorResolver = std::optional<QCursor> (*)(int handle);

// The program's resolver; nullptr removes it.
void setCursorResolver(CursorResolver resolver);
// The shape of a handle, or none without a resolver or for a handle it does not know.
std::optional<QCursor> cursorShape(int handle);

}  // namespace platform
