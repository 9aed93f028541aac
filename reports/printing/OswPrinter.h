// The program's printer questions and its plain-text printout.
#pragma once

#include <QStringList>

class QFont;
class QWidget;

// True when at least one printer is installed.
bool OswPrinterIsAvailable();

// Prints text lines in the font on the printer chosen in the print dialog; false when there
// is no printer or the dialog was cancelled.
bool OswPrintTextLines(const QStringList& lines, const QFont& font, QWidget* parent);
