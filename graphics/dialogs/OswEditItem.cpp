// Opening an item's property dialog, or the handler that tests put in its place.
#include "graphics/dialogs/OswEditItem.h"

#include "graphics/dialogs/OswItemDialogs.h"

namespace {

TOswEditItemFn gEditItem = nullptr;

}  // namespace

int OswEditItem(QWidget* parent, int kind, int nr)
{
    return (gEditItem ? gEditItem : OswShowItemDialog)(parent, kind, nr);
}

TOswEditItemFn OswSetEditItemHandler(TOswEditItemFn fn)
{
    TOswEditItemFn old = gEditItem;
    gEditItem = fn;
    return old;
}
