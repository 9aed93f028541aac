// The item property dialogs of the program, one instance each, and showing one for an item.
#pragma once

class QWidget;
class TfrmEdit;

// Creates the six item dialogs owned by owner, those that do not exist yet; each global
// instance pointer is cleared when its dialog goes.
void OswCreateItemDialogs(QWidget* owner);
// The dialog of an item kind (1 node, 2 member, 4 support, 5 prescribed displacement, 6 node
// load, 7 member load); nullptr for another kind or before creation.
TfrmEdit* OswItemDialog(int kind);
// Shows the dialog of item nr of that kind on the program's model (created on first use when the
// program has not made them); returns TfrmEdit::mrOk after OK, else TfrmEdit::mrCancel.
int OswShowItemDialog(QWidget* parent, int kind, int nr);
