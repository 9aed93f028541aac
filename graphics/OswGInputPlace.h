// Placing nodes and members on the graphical input window with the mouse (input modes 1 and 2).
#pragma once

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

// Sets the handlers of modes 1 and 2 on the window.
void OswInstallPlacingHandlers(TfrmGInput& w);
// Member placing starts afresh (on entering member mode).
void OswResetMemberPlacing();
// Appends a node at (x, y): its number, or -1 when the node table is full (after the message).
int OswGInputAddNode(TfrmGInput& w, double x, double y);
