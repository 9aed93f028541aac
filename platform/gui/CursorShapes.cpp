/*
 * Keeps the resolver as a plain function pointer in one process-wide slot; a lookup copies it
 * once, then calls it or yields no shape.
 */
#include "platform/gui/CursorShapes.h"

#include "platform/core/ProcessShared.h"

namespace platform {
namespace {

struct Resolver {
    CursorResolver fn = nullptr;
};

Resolver& Shared() { return processShared<Resolver>("platform.cursorResolver.v1"); }

}  // namespace

void setCursorResolver(CursorResolver resolver) { Shared().fn = resolver; }

std::optional<QCursor> cursorShape(int handle)
{
    const CursorResolver fn = Shared().fn;
    return fn ? fn(handle) : std::nullopt;
}

}  // namespace platform
