// The program's plain-text printout (the printer questions are in OswPrinters.h).
#pragma once

#include "reports/printing/OswPrinters.h"

#include <QStringList>

class QFont;
class QWidget;

// Prints text lines in the font on the printer chosen in the print dialog; false when there
// is no printer or the dialog was cancelled.
bool OswPrintTextLines(const QStringList& lines, const QFont& font, QWidget* parent);
