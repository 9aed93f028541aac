// Printers of this process.
#include "platform/gui/Printers.h"

#include "platform/core/ProcessShared.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/RecordingDrawDevice.h"

#include <QDir>
#include <QFileInfo>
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

// One state for the process: the program's printer set-up reaches the controls' printing.
PrinterState& state() { return processShared<PrinterState>("platform.printers.v1"); }

QStringList systemPrinters() { return QPrinterInfo::availablePrinterNames(); }

}  // namespace

QPoint printablePageOffset(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const int dpi = printer.resolution();
    return layout.paintRectPixels(dpi).topLeft() - layout.fullRectPixels(dpi).topLeft();
}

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

bool currentPrinterValid()
{
    const QStringList names = printerNames();
    return !names.isEmpty() && (state().chosenDefault.isEmpty() || names.contains(state().chosenDefault));
}

void setNoPrinterForTests(bool none) { state().none = none; }

void setPdfPrinterOutput(const QString& path) { state().pdfOutput = path; }

QString freeFileName(const QString& path)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    const QString base = info.dir().filePath(info.completeBaseName());
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink()) return candidate;
    }
}

std::unique_ptr<QPrinter> createPrinter(const QString& name, QString* replaced)
{
    if (replaced) replaced->clear();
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
        const QString fresh = freeFileName(out);
        if (fresh != out && replaced) *replaced = out;
        printer->setOutputFileName(fresh);
    } else {
        printer->setPrinterName(n);
    }
    return printer;
}

void tellPrintFile(const QPrinter& printer, const QString& replaced, QWidget* parent)
{
    if (replaced.isEmpty() || printer.outputFileName().isEmpty()) return;
    TMessageBoxRequest box;
    box.owner = parent;
    box.text = QStringLiteral("Het bestand \"%1\" bestaat al; de afdruk staat in \"%2\".")
                   .arg(QDir::toNativeSeparators(replaced), QDir::toNativeSeparators(printer.outputFileName()))
                   .toStdString();
    box.caption = "Informatie";
    box.flags = kMbOk | kMbIconInformation;
    MessageBoxes().Show(box);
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
    auto device = std::make_unique<RecordingDrawDevice>(printer->width(), printer->height(), printer->logicalDpiX(),
                                                        printer->logicalDpiY(), true);
    device->setPhysicalOffset(printablePageOffset(*printer));
    return device;
}

}  // namespace platform
