// The item dialog shown right after placing.
#include "graphics/OswGInputPlace.h"
#include "graphics/dialogs/OswEditItem.h"
#include "graphics/dialogs/TfrmEdit.h"

bool OswGInputEditPlaced(QWidget* parent, int kind, int nr)
{
    return OswEditItem(parent, kind, nr) == TfrmEdit::mrOk;
}
