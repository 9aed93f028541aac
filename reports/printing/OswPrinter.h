// The program's plain-text printout (the printer questions are in OswPrinters.h).
#pragma once

#include "reports/printing/OswPrinters.h"

#include <QStringList>

class QFont;
class QWidget;

// Prints text lines in the font, with the page headers and footers, after the print dialog;
// false when nothing was printed.
bool OswPrintTextLines(const QStringList& lines, const QFont& font, QWidget* parent);
