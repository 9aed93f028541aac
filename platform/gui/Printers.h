// Printers of this process: the system's printers from Qt's print support, or a built-in
// "PDF-bestand" printer (print to a PDF file) when the system has none; the chosen default is
// per process and never changes the system's. Tests can force "no printer" and answer the
// print dialog by script.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace platform {

class DrawDevice;

// Name of the built-in printer that writes PDF files.
inline constexpr const char* kPdfPrinterName = "PDF-bestand";

// Printer names; the built-in PDF printer alone when the system has none; empty when forced.
QStringList printerNames();
// The process's default printer (the system's unless chosen); empty without any printer.
QString defaultPrinterName();
// Chooses the default printer of this process; false for an unknown name.
bool setDefaultPrinterName(const QString& name);
bool hasPrinter();

// Tests: true hides every printer, the built-in one included.
void setNoPrinterForTests(bool none);
// Output file of the built-in PDF printer (default: "<document name>.pdf" in the user's
// documents folder).
void setPdfPrinterOutput(const QString& path);

// A printer set up for the named printer (the default when empty); null when it is unknown
// or there is no printer.
std::unique_ptr<QPrinter> createPrinter(const QString& name = {});

// The print dialog: lets the user pick and set up the printer; false when cancelled. Tests
// replace it (a null function restores the Qt dialog).
using PrintDialogFn = std::function<bool(QPrinter& printer, QWidget* parent)>;
void setPrintDialogHandler(PrintDialogFn fn);
bool execPrintDialog(QPrinter& printer, QWidget* parent);

// A drawing device that only answers the default printer's resolution and printable size
// (for queries; it draws nothing on paper). Null without a printer.
std::unique_ptr<DrawDevice> createPrinterInfoDevice(const QString& name = {});

}  // namespace platform
