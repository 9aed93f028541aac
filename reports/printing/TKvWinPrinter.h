// The printer names of the system and the program's current printer. The program chooses its
// printer for itself and never changes the system's default printer.
#pragma once

#include "library/gui/KvWinUtils.h"

#include <QStringList>

class TKvWinPrinter {
public:
    const QStringList& PrinterNames() const { return FPrinterNames; }
    // Fills the list with the printers known (the built-in PDF printer when the system has
    // none); empty without any printer.
    void GetPrinterNames();
    // Makes the named printer the program's current printer; false, and nothing changes, for
    // a name that is not a known printer.
    bool SetPrinter(const QString& printerName);

private:
    QStringList FPrinterNames;
};

// The program's one instance.
TKvWinPrinter& KvWinPrinter();

// TryToSetDefaultPrinter lives with the library's printer helpers.
