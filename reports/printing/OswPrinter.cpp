// The program's plain-text printout.
#include "reports/printing/OswPrinter.h"

#include "platform/gui/Printers.h"

#include <QPrinter>
#include <QTextDocument>

bool OswPrintTextLines(const QStringList& lines, const QFont& font, QWidget* parent)
{
    std::unique_ptr<QPrinter> printer = platform::createPrinter();
    if (!printer || !platform::execPrintDialog(*printer, parent))
        return false;
    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setPlainText(lines.join(u'\n'));
    doc.print(printer.get());
    return true;
}
