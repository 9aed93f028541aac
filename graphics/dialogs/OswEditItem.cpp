#include "graphics/dialogs/OswEditItem.h"

#include "graphics/dialogs/TfrmEdit.h"

namespace {

// Until the item dialogs exist every item is accepted as placed.
int ShowItemDialog(QWidget*, int, int) { return TfrmEdit::mrOk; }

TOswEditItemFn gEditItem = nullptr;

}  // namespace

int OswEditItem(QWidget* parent, int kind, int nr)
{
    return (gEditItem ? gEditItem : ShowItemDialog)(parent, kind, nr);
}

TOswEditItemFn OswSetEditItemHandler(TOswEditItemFn fn)
{
    TOswEditItemFn old = gEditItem;
    gEditItem = fn;
    return old;
}
