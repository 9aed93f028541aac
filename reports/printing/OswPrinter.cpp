// The program's plain-text printout.
#include "reports/printing/OswPrinter.h"

#include "reports/printing/OswReport.h"

#include <QFont>

bool OswPrintTextLines(const QStringList& lines, const QFont& font, QWidget* parent)
{
    (void)parent;  // the print dialog and messages belong to the main window
    ReportSetFont(&font);
    const bool ok = Report(1, 2, &lines);
    ReportSetFont(nullptr);
    return ok;
}
