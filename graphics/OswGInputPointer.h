// Pointer mode of the graphical input window (input mode 0): selecting items with clicks and a
// rubber band, dragging nodes, member ends, supports, prescribed displacements and loads, the
// item and rubber-band menus, and deleting or editing the selection.
#pragma once

#include "graphics/OswGInputPlace.h"

struct TGInputPoint {
    double X = 0, Y = 0;
};

// Pointer state of the one input window.
extern bool gbGInputDragging;        // a drag of the selection is in progress
extern int gnGInputDragEnd;          // the dragged end of the selected member: 1 start, 2 end
extern bool gbGInputBand;            // a rubber band is being drawn
extern TGInputDragLine gGInputBandRect;  // band corners; (X1, Y1) is also a node drag's press point
extern TGInputPoint gGInputLoadPoint, gGInputOldLoadPoint;  // member-load drag: reference point
extern bool gbGInputKeyPending;      // a key went down in the canvas, its release is not handled yet
extern bool gbGInputCtrlDown;        // Ctrl is held (followed by the canvas key events)
extern int gnGInputSavedCursor;      // screen cursor at the last press, restored at the release

// Sets the pointer mode on the window: the mouse handlers of mode 0, the canvas's double click
// and keys, the item menu ("&Verwijderen", "&Eigenschappen") and the rubber-band menu
// ("Selecteer alles", "Selecteer knopen", "Selecteer staven"), both items of w (w.Item), and the
// reset of the pointer state.
void OswInstallPointerHandlers(TfrmGInput& w);

// Deletes every selected item, asking first for nodes and members that others depend on.
void OswGInputDeleteItem(TfrmGInput& w);
// Opens the property dialog of the first selected item.
void OswGInputEditItem(TfrmGInput& w);
// Clears the selection, the drag and the band.
void OswGInputResetPointerMouseState(TfrmGInput& w);
