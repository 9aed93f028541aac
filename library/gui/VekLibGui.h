// Window half of the base routines: message boxes with fixed captions and the screen cursor.
#pragma once

#include <string>

class QCursor;
class QWidget;

// Owner of message boxes whose caller names none; nullptr at start. A dialog may set it around
// one message and must reset it afterwards.
extern QWidget* VekMessageOwnerWindow;

// Shows a message box through the message-box seam. Caption by kind: 0 warning, 1 error,
// 2 information, 3 confirmation, 4 custom (texts 2..6 of VekLibString); other kinds give an
// empty caption. Owner: the given one, else VekMessageOwnerWindow, else none. Returns the
// button number 1..7; any other answer gives 2 (Cancel).
int VekMessageDlg(QWidget* owner, const std::string& text, int captionKind, unsigned flags, int unused = 0);
void VekDispError(const std::string& text);    // kind 1, error icon, OK
void VekDispWarning(const std::string& text);  // kind 0, warning icon, OK
void VekDispMessage(const std::string& text);  // kind 2, information icon, OK

// Screen cursor numbers.
constexpr int crDefault = 0;
constexpr int crNone = -1;
constexpr int crArrow = -2;
constexpr int crCross = -3;
constexpr int crIBeam = -4;
constexpr int crSizeNESW = -6;
constexpr int crSizeNS = -7;
constexpr int crSizeNWSE = -8;
constexpr int crSizeWE = -9;
constexpr int crUpArrow = -10;
constexpr int crHourGlass = -11;
constexpr int crDrag = -12;
constexpr int crNoDrop = -13;
constexpr int crHSplit = -14;
constexpr int crVSplit = -15;
constexpr int crMultiDrag = -16;
constexpr int crSQLWait = -17;
constexpr int crNo = -18;
constexpr int crAppStart = -19;
constexpr int crHelp = -20;
constexpr int crHandPoint = -21;
constexpr int crSizeAll = -22;

// The screen cursor stored by the last VekCursorSet; 0 at start.
extern int VekLastCursor;

// The cursor shown over every window of the application (crDefault: each window's own).
int VekScreenCursor();
// Sets the screen cursor and returns the previous one (also kept in VekLastCursor). A number
// outside -32768..32767 throws std::out_of_range.
int VekCursorSet(int cursor);
int VekCursorWait();    // VekCursorSet(crHourGlass)
int VekCursorNormal();  // VekCursorSet(crArrow)
// Gives a cursor number its own shape (the program loads its cursors into -22..-28).
void VekSetCursorShape(int cursor, const QCursor& shape);
// The shape of a cursor number: its own shape, else the standard one (arrow when unknown).
QCursor VekCursorShape(int cursor);
