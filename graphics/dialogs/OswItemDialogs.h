// The item property dialogs of the program, one instance each, and showing one for an item.
#pragma once

class QWidget;
class TfrmEdit;

// The six item dialogs, owned by owner, are made on first use (those not there yet); each global
// instance pointer is cleared when its dialog goes.
void OswCreateItemDialogs(QWidget* owner);
// The dialog of an item kind (1 node, 2 member, 4 support, 5 prescribed displacement, 6 node
// load, 7 member load), made now when only promised; nullptr for another kind or when none.
TfrmEdit* OswItemDialog(int kind);
// Shows the dialog of item nr of that kind on the program's model (owned by the parent's window
// when the program has not given them an owner); returns TfrmEdit::mrOk after OK, else TfrmEdit::mrCancel.
int OswShowItemDialog(QWidget* parent, int kind, int nr);
