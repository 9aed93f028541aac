// Opening the property dialog of one item of the project from the graphical input window.
#pragma once

#include "model/ConstructionTypes.h"

class QWidget;

// Item kinds as the graphical input numbers them: the model's ikNode (1), ikMember (2),
// ikSupport (4), ikPrescDisp (5), ikNodeLoad (6) and ikMemberLoad (7).
using TOswItemKind = TItemKind;

// Shows the dialog of item nr of that kind modally; the dialog writes the item back on OK.
// Returns TfrmEdit::mrOk (1) or TfrmEdit::mrCancel (2).
int OswEditItem(QWidget* parent, int kind, int nr);

// Replaces the function OswEditItem calls (tests answer the dialogs without showing them);
// returns the previous one. nullptr restores the dialogs.
using TOswEditItemFn = int (*)(QWidget* parent, int kind, int nr);
TOswEditItemFn OswSetEditItemHandler(TOswEditItemFn fn);
