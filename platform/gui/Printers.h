// Printers of this process: the system's printers from Qt's print support, or a built-in
// "PDF-bestand" printer (print to a PDF file) when the system has none. The current printer is
// one for the whole process, program and controls alike, and never changes the system's
// default. Tests can force "no printer" and answer the print dialog by script.
#pragma once

#include <QPageSize>
#include <QPoint>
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
// The process's current printer (the system's default unless chosen); empty without any printer.
QString defaultPrinterName();
// Chooses the current printer of this process; false for an unknown name.
bool setDefaultPrinterName(const QString& name);
bool hasPrinter();
// False when the chosen printer is gone from the list (or there is no printer at all).
bool currentPrinterValid();

// Tests: true hides every printer, the built-in one included.
void setNoPrinterForTests(bool none);
// Output file of the built-in PDF printer (default: "Afdruk.pdf" in the user's documents folder).
void setPdfPrinterOutput(const QString& path);

// A printer set up for the named printer (the current one when empty); null when it is unknown
// or there is no printer. The current printer gets the paper chosen for it in a printer dialog. A printer that writes a file never replaces one: when the file exists
// it takes the first free name "<name> (2).pdf", "<name> (3).pdf", ... and *replaced gets the
// name it avoided (empty otherwise).
std::unique_ptr<QPrinter> createPrinter(const QString& name = {}, QString* replaced = nullptr);
// path when no file or folder has that name, else the first free "<base> (n).<suffix>".
QString freeFileName(const QString& path);
// Says in an information box which file a print without dialog went to instead of replaced.
void tellPrintFile(const QPrinter& printer, const QString& replaced, QWidget* parent);

// Takes over the choice made in a printer dialog: its printer, or the file that a print to a
// file goes to, and its paper. The current printer's jobs go to that file until another printer
// is chosen; the first job writes it as chosen, later ones keep clear of it as above. The paper
// stays with the printer it was chosen for, for every job of the session.
void adoptPrinterChoice(const QPrinter& printer);
// The file chosen for printing to a file; empty when the jobs go to the printer.
QString chosenPrintFile();
// The paper chosen in a printer dialog for the current printer; invalid when none was chosen.
QPageSize chosenPageSize();
// The paper the current printer prints on: the chosen one, else the printer's own; invalid
// without a printer.
QPageSize printerPageSize();

// The output of one print job, made just before its painter begins. A job that writes a file
// writes it under a temporary name in the file's folder; finish() puts it in place only when
// it is complete, and nothing stays of a job that failed.
class PrintOutput {
public:
    explicit PrintOutput(QPrinter& printer, const QString& replaced = {});
    ~PrintOutput();
    PrintOutput(const PrintOutput&) = delete;
    PrintOutput& operator=(const PrintOutput&) = delete;

    // After the painter has ended (ended: what its end() answered); true when the job's output
    // is complete and in place.
    bool finish(bool ended);
    // The file the job writes; empty on paper.
    const QString& fileName() const { return target_; }
    // After finish() answered false: what went wrong, in the user's words.
    QString failureText() const;
    // After a finished job to a file: an information box saying where the print is.
    void tellWritten(QWidget* parent) const;

private:
    QString target_, temp_, replaced_;
    bool done_ = false;
};

// The print dialog: lets the user pick and set up the printer; false when cancelled. Tests
// replace it (a null function restores the Qt dialog).
using PrintDialogFn = std::function<bool(QPrinter& printer, QWidget* parent)>;
void setPrintDialogHandler(PrintDialogFn fn);
bool execPrintDialog(QPrinter& printer, QWidget* parent);

// Offset of the printable area from the physical page's top-left corner, in printer pixels.
QPoint printablePageOffset(const QPrinter& printer);

// A drawing device that only answers the default printer's resolution and printable size
// (for queries; it draws nothing on paper). Null without a printer.
std::unique_ptr<DrawDevice> createPrinterInfoDevice(const QString& name = {});

}  // namespace platform
