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
#include <QTemporaryFile>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

namespace {

struct PrinterState {
    bool none = false;
    QString chosenDefault;
    QString pdfOutput;
    PrintDialogFn dialog;
    QString printFile;        // chosen in a printer dialog
    // True from the moment a dialog choice is adopted until the first PrintOutput for that file;
    // while it is set, createPrinter uses the name even if the file exists.
    bool printFileFresh = false;  // not yet written by a job
    // Lets adoptPrinterChoice tell a file name the dialog merely passed back from one the user
    // picked.
    QString offeredFile;      // the last file the built-in printer was given
    QPageSize paper;          // chosen in a printer dialog, for paperPrinter
    QString paperPrinter;
};

// One state for the process: the program's printer set-up reaches the controls' printing.
PrinterState& state() { return processShared<PrinterState>("platform.printers.v1"); }

QStringList systemPrinters() { return QPrinterInfo::availablePrinterNames(); }

}  // namespace

QPoint printablePageOffset(const QPrinter& printer)
{
    // Both rectangles are taken at the printer's own resolution, so the difference is the left and
    // top margin in device pixels: a quarter-inch margin at 600 dpi gives 150.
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
    // A chosen printer that has left the list is passed over but not forgotten, so it becomes
    // current again when it returns. The system's default comes next, then the first name.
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
    // Without a choice, having a printer at all is enough. A vanished choice is reported here,
    // whereas defaultPrinterName quietly falls back to another printer.
    return !names.isEmpty() && (state().chosenDefault.isEmpty() || names.contains(state().chosenDefault));
}

void setNoPrinterForTests(bool none) { state().none = none; }

void setPdfPrinterOutput(const QString& path) { state().pdfOutput = path; }

QString freeFileName(const QString& path)
{
    // exists() follows links and answers false for a dangling one, so the link test is needed to
    // see that such a name is taken.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return path;
    const QFileInfo info(path);
    // Only the last extension counts as suffix: "a.b.pdf" splits into "a.b" and ".pdf", so the
    // number lands before ".pdf".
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
    // The chosen file applies only to callers that ask for the current printer; one that names a
    // printer gets that printer.
    const bool toChosenFile = name.isEmpty() && !state().printFile.isEmpty();
    // A system printer that happens to carry the built-in name is treated as an ordinary printer.
    if (toChosenFile || (n == QString::fromUtf8(kPdfPrinterName) && !systemPrinters().contains(n))) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        QString out = toChosenFile ? state().printFile : state().pdfOutput;
        if (out.isEmpty()) {
            const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            // A home without a documents folder (a fresh account) prints into the home folder.
            const bool useDocs = !docs.isEmpty() && QFileInfo(docs).isDir();
            out = QDir(useDocs ? docs : QDir::homePath()).filePath(QStringLiteral("Afdruk.pdf"));
        }
        // A freshly chosen file keeps its exact name, even when it exists. In other cases the name
        // is numbered if taken: with "Afdruk.pdf" present the job gets "Afdruk (2).pdf" and
        // replaced gets "Afdruk.pdf".
        const QString fresh = toChosenFile && state().printFileFresh ? out : freeFileName(out);
        if (fresh != out && replaced) *replaced = out;
        printer->setOutputFileName(fresh);
        if (!toChosenFile) state().offeredFile = fresh;
    } else {
        printer->setPrinterName(n);
    }
    if (state().paper.isValid() && n == state().paperPrinter) printer->setPageSize(state().paper);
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

void adoptPrinterChoice(const QPrinter& printer)
{
    // A file name counts only in PDF format; otherwise the choice is taken to be a printer.
    const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (!file.isEmpty()) {
        // The file the built-in printer offered, kept unchanged, is no choice of a file.
        if (file == state().printFile || file != state().offeredFile) {
            // Confirming the file already in use comes here too and makes it fresh again, so the
            // next job writes over it instead of taking a numbered name.
            state().printFile = file;
            state().printFileFresh = true;
        }
    } else {
        // Choosing a real printer ends printing to the file, for later jobs as well.
        state().printFile.clear();
        setDefaultPrinterName(printer.printerName());
    }
    state().paper = printer.pageLayout().pageSize();
    // Must follow setDefaultPrinterName above, so that the paper is tied to the newly chosen
    // printer and not to the one before it.
    state().paperPrinter = defaultPrinterName();
}

QString chosenPrintFile() { return state().printFile; }

QPageSize chosenPageSize()
{
    return state().paperPrinter == defaultPrinterName() ? state().paper : QPageSize();
}

QPageSize printerPageSize()
{
    const QString n = defaultPrinterName();
    if (n.isEmpty()) return {};
    if (state().paper.isValid() && n == state().paperPrinter) return state().paper;
    if (systemPrinters().contains(n)) return QPrinterInfo::printerInfo(n).defaultPageSize();
    // The built-in printer is unknown to QPrinterInfo, so a temporary PDF printer supplies the
    // default paper. Nothing is painted on it.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    return pdf.pageLayout().pageSize();
}

namespace {

// The last bytes of a complete PDF file hold its end marker.
bool CompletePdf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 16) return false;
    // Reads the tail only: a 1000-byte file is read from byte 968, a 20-byte one from its start.
    // The marker may be followed by a line end, so it is searched for within the tail.
    f.seek(f.size() - std::min<qint64>(f.size(), 32));
    return f.read(32).contains("%%EOF");
}

// Writes the file's data and its folder entry to the disk.
bool SyncFile(const QString& path)
{
    // Opening read-only works for a folder as well, which finish() relies on to sync the folder
    // after the rename.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

PrintOutput::PrintOutput(QPrinter& printer, const QString& replaced) : replaced_(replaced)
{
    target_ = printer.outputFileName();
    if (target_.isEmpty()) return;
    // The chosen file's one-time right to be overwritten is used up when the job starts, whether
    // or not the job succeeds.
    if (target_ == state().printFile) state().printFileFresh = false;
    const QFileInfo info(target_);
    // The temporary file sits in the target's folder so that the rename in finish() stays within
    // one file system.
    QTemporaryFile temp(info.dir().filePath(QStringLiteral(".afdruk-XXXXXX.pdf")));
    // The file must outlive this local object; from here on finish() or the destructor removes it.
    temp.setAutoRemove(false);
    if (temp.open()) {
        temp_ = temp.fileName();
        // QTemporaryFile creates files for the owner alone, and the rename keeps the permissions,
        // so group and others get read access here.
        temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
        temp.close();
        printer.setOutputFileName(temp_);
    }
    // Without a temporary file the printer keeps the target, and its painter fails to begin.
}

PrintOutput::~PrintOutput()
{
    // Covers a job dropped before finish() was called, for example on an early return.
    if (!done_ && !temp_.isEmpty()) QFile::remove(temp_);
}

bool PrintOutput::finish(bool ended)
{
    if (target_.isEmpty()) return ended;
    // Set on failure too, because finish() removes the temporary file itself and leaves the
    // destructor nothing to do.
    done_ = true;
    // The checks stop at the first failure. The data is synced before the rename, so that after a
    // crash the target name does not point at contents that never reached the disk.
    bool ok = ended && !temp_.isEmpty() && CompletePdf(temp_) && SyncFile(temp_);
    // rename() replaces an existing target in one step, so readers see either the old file or the
    // complete new one.
    ok = ok && ::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(target_).constData()) == 0;
    if (!ok) {
        if (!temp_.isEmpty()) QFile::remove(temp_);
        return false;
    }
    // Makes the new name itself durable. The result is not used, as the complete file is already
    // in place.
    SyncFile(QFileInfo(target_).absolutePath());
    return true;
}

QString PrintOutput::failureText() const
{
    const QFileInfo info(target_);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    QString reason;
    // The missing folder is tested first because it also leaves temp_ empty and would otherwise be
    // reported as a folder that cannot be written to.
    if (!QFileInfo(info.absolutePath()).isDir())
        reason = QStringLiteral("de map \"%1\" bestaat niet").arg(folder);
    else if (temp_.isEmpty())
        reason = QStringLiteral("in de map \"%1\" kan niet geschreven worden").arg(folder);
    else
        reason = QStringLiteral("het bestand kon niet volledig geschreven worden (is de schijf vol?)");
    return QStringLiteral("Afdrukken naar bestand \"%1\" is mislukt: %2")
        .arg(QDir::toNativeSeparators(target_), reason);
}

void PrintOutput::tellWritten(QWidget* parent) const
{
    // Paper jobs and jobs not yet finished show no box. done_ does not tell success from failure,
    // so callers must check the answer of finish() first.
    if (target_.isEmpty() || !done_) return;
    TMessageBoxRequest box;
    box.owner = parent;
    const QString file = QDir::toNativeSeparators(target_);
    box.text = (replaced_.isEmpty()
                    ? QStringLiteral("De afdruk staat in \"%1\".").arg(file)
                    : QStringLiteral("Het bestand \"%1\" bestaat al; de afdruk staat in \"%2\".")
                          .arg(QDir::toNativeSeparators(replaced_), file))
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
    // Limits the dialog's page range to a single page, 1 to 1.
    dlg.setMinMax(1, 1);
    dlg.setFromTo(1, 1);
    return dlg.exec() == QDialog::Accepted;
}

std::unique_ptr<DrawDevice> createPrinterInfoDevice(const QString& name)
{
    // Going through createPrinter makes the paper chosen for the current printer count in the
    // sizes. The printer is destroyed on return; the device keeps only the numbers read from it.
    std::unique_ptr<QPrinter> printer = createPrinter(name);
    if (!printer) return nullptr;
    auto device = std::make_unique<RecordingDrawDevice>(printer->width(), printer->height(), printer->logicalDpiX(),
                                                        printer->logicalDpiY(), true);
    device->setPhysicalOffset(printablePageOffset(*printer));
    return device;
}

}  // namespace platform
