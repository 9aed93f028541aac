// Printer names and the program's current printer.
#include "reports/printing/TKvWinPrinter.h"

#include "library/gui/KvWinUtils.h"
#include "platform/gui/Printers.h"

// Lists the printers known to the platform layer and makes one of them the program's current
// printer there, refusing a blank or unknown name before anything changes.
void TKvWinPrinter::GetPrinterNames()
{
    FPrinterNames = platform::printerNames();
}

bool TKvWinPrinter::SetPrinter(const QString& printerName)
{
    if (printerName.trimmed().isEmpty() || !platform::printerNames().contains(printerName))
        return false;
    return platform::setDefaultPrinterName(printerName);
}

TKvWinPrinter& KvWinPrinter()
{
    static TKvWinPrinter printer;
    return printer;
}

