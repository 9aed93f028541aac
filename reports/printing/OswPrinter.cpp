// The program's printer questions, answered by the platform's printer list.
#include "reports/printing/OswPrinter.h"

#include "platform/gui/Printers.h"

bool OswPrinterIsAvailable()
{
    return platform::hasPrinter();
}
