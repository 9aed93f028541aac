// The graphical input window inside the main window: its services from the main window.
#pragma once

class QWidget;
class TfrmOswMain;

// Creates the window and connects it to the main window's status bar, refreshes and dialogs.
QWidget* OswCreateGInput(TfrmOswMain* main);
// Shows the open project: load list, world limits (zoomed to them when they changed), drawing.
void OswShowProjectInGInput(QWidget* window);
// The modes a project starts with: every kind selectable, and pointer mode after opening a
// project, or for a new project member mode (nodes placed with them) or node mode.
void OswStartGInputModes(QWidget* window, bool newProject);
