// Placing nodes, members, supports, prescribed displacements, node loads and member loads on the
// graphical input window with the mouse (input modes 1 to 6).
#pragma once

class QWidget;
class TfrmGInput;

// Placing state of the one input window.
extern bool gbGInputButtonDown;  // left press in a placing mode whose release is not handled yet
extern bool gbGInputDblClick;    // a double click followed the last press: releases are ignored
extern int gnGInputMemberStart;  // member mode: the chosen start node, -1 when none
extern bool gbGInputStartNodeMade, gbGInputEndNodeMade;  // made for the member being placed

struct TGInputDragLine {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};
extern TGInputDragLine gGInputDragLine, gGInputOldDragLine;

// Sets the handlers of modes 1 to 6 on the window.
void OswInstallPlacingHandlers(TfrmGInput& w);
// Member placing starts afresh (on entering member mode).
void OswResetMemberPlacing();
// The control's cursor of an input mode: pointer, put, or put-not-ok.
int OswInputModeCursor(int mode);
// Appends a node at (x, y), with its dialog when the settings ask for it: its number, or -1 when
// the node table is full (after the message) or the dialog was cancelled.
int OswGInputAddNode(TfrmGInput& w, double x, double y);
// Shows the dialog of a just placed item of the kind (1, 2, 4..7); false when it was cancelled.
bool OswGInputEditPlaced(QWidget* parent, int kind, int nr);
