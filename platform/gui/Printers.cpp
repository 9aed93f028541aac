// Printers of this process.
#include "platform/gui/Printers.h"

#include "platform/gui/RecordingDrawDevice.h"

#include <QDir>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace platform {

namespace {

struct PrinterState {
    bool none = false;
    QString chosenDefault;
    QString pdfOutput;
    PrintDialogFn dialog;
};

PrinterState& state()
{
    static PrinterState s;
    return s;
}

QStringList systemPrinters() { return QPrinterInfo::availablePrinterNames(); }

}  // namespace

QStringList printerNames()
{
    if (state().none) return {};
    QStringList names = systemPrinters();
    if (names.isEmpty()) names << QString::fromUtf8(kPdfPrinterName);
    return names;
}

QString defaultPrinterName()
{
    const QStringList names = printerNames();
    if (names.isEmpty()) return {};
    if (!state().chosenDefault.isEmpty() && names.contains(state().chosenDefault)) return state().chosenDefault;
    const QString sys = QPrinterInfo::defaultPrinterName();
    if (!sys.isEmpty() && names.contains(sys)) return sys;
    return names.front();
}

bool setDefaultPrinterName(const QString& name)
{
    if (!printerNames().contains(name)) return false;
    state().chosenDefault = name;
    return true;
}

bool hasPrinter() { return !printerNames().isEmpty(); }

void setNoPrinterForTests(bool none) { state().none = none; }

void setPdfPrinterOutput(const QString& path) { state().pdfOutput = path; }

std::unique_ptr<QPrinter> createPrinter(const QString& name)
{
    const QString n = name.isEmpty() ? defaultPrinterName() : name;
    if (n.isEmpty() || !printerNames().contains(n)) return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (n == QString::fromUtf8(kPdfPrinterName) && !systemPrinters().contains(n)) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        QString out = state().pdfOutput;
        if (out.isEmpty()) {
            const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            out = QDir(docs.isEmpty() ? QDir::homePath() : docs).filePath(QStringLiteral("Afdruk.pdf"));
        }
        printer->setOutputFileName(out);
    } else {
        printer->setPrinterName(n);
    }
    return printer;
}

void setPrintDialogHandler(PrintDialogFn fn) { state().dialog = std::move(fn); }

bool execPrintDialog(QPrinter& printer, QWidget* parent)
{
    if (state().dialog) return state().dialog(printer, parent);
    QPrintDialog dlg(&printer, parent);
    dlg.setMinMax(1, 1);
    dlg.setFromTo(1, 1);
    return dlg.exec() == QDialog::Accepted;
}

std::unique_ptr<DrawDevice> createPrinterInfoDevice(const QString& name)
{
    std::unique_ptr<QPrinter> printer = createPrinter(name);
    if (!printer) return nullptr;
    return std::make_unique<RecordingDrawDevice>(printer->width(), printer->height(), printer->logicalDpiX(),
                                                 printer->logicalDpiY(), true);
}

}  // namespace platform
