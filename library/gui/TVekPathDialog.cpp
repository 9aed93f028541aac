// The folder picker on Qt's file dialog in folder mode.
#include "library/gui/TVekPathDialog.h"

#include "library/KvError.h"
#include "platform/gui/MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QStandardPaths>

#include <exception>

namespace {

// Lets the user pick a folder in a QFileDialog that lives only for the duration of Execute.
// FHandle and FStatusLabel point into that dialog while it is open, which is how SetDirectory and
// SetStatusText know whether to update it at once or just store the value. Handlers run through
// Guarded, and the runner kept here is shared by all instances.
std::function<int(QFileDialog&)>& runner()
{
    static std::function<int(QFileDialog&)> r;
    return r;
}

QString withoutTrailingSeparator(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

}  // namespace

TVekPathDialog::TVekPathDialog(QObject* owner) : QObject(owner) {}

void TVekPathDialog::SetRunner(std::function<int(QFileDialog&)> r)
{
    runner() = std::move(r);
}

void TVekPathDialog::SetDirectory(const QString& value)
{
    FDirectory = withoutTrailingSeparator(value);
    // Only the folder shown falls back to the current one; FDirectory itself stays empty.
    const QString shown = FDirectory.isEmpty() ? QDir::currentPath() : FDirectory;
    if (FHandle && !shown.isEmpty())
        FHandle->setDirectory(shown);
}

void TVekPathDialog::SetStatusText(const QString& value)
{
    FStatusText = value;
    if (FHandle && FShowStatus && FStatusLabel)
        FStatusLabel->setText(value);
}

// OnSelect is called from Qt signals, and an exception must not travel through Qt's event
// handling. Types other than the two caught here are passed on.
void TVekPathDialog::Guarded(const std::function<void()>& call)
{
    QString message;
    try {
        call();
        return;
    } catch (const EKvError& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
    }
    platform::TMessageBoxRequest request;
    request.text = message.toStdString();
    platform::MessageBoxes().Show(request);
}

bool TVekPathDialog::Execute()
{
    QWidget* ownerWindow = nullptr;
    if (parent() && parent()->isWidgetType())
        ownerWindow = static_cast<QWidget*>(parent());
    else
        ownerWindow = QApplication::activeWindow();
    QString root = QDir::rootPath();
    // Without an existing desktop folder the browser is not opened, and the caller gets the same
    // false as for a cancel.
    if (FRootItem == riDesktop) {
        root = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        if (root.isEmpty() || !QDir(root).exists())
            return false;
    }

    QFileDialog dialog(ownerWindow, FTitle);
    // The status line is added to the dialog's own grid layout, which a native dialog does not
    // offer.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(root);
    FStatusLabel = nullptr;
    if (FShowStatus) {
        // The dialog owns the label and deletes it, so the plain pointer has to be cleared before
        // Execute ends.
        FStatusLabel = new QLabel(&dialog);
        FStatusLabel->setObjectName(QStringLiteral("StatusText"));
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(FStatusLabel, grid->rowCount(), 0, 1, grid->columnCount());
    }
    connect(&dialog, &QFileDialog::currentChanged, this, [this](const QString& path) {
        if (OnSelect) {
            // A selected item that is not a folder is reported as an empty string.
            const QString folder = QFileInfo(path).isDir() ? withoutTrailingSeparator(path) : QString();
            Guarded([&] { OnSelect(this, folder); });
        }
    });
    connect(&dialog, &QFileDialog::directoryEntered, this, [this](const QString& path) {
        if (OnSelect)
            Guarded([&] { OnSelect(this, withoutTrailingSeparator(path)); });
    });

    // Browser initialised: select the start folder, show the status text, then OnShow.
    FHandle = &dialog;
    // FHandle is set by now, so handing the setters their own stored values copies these into the
    // open dialog.
    SetDirectory(FDirectory);
    SetStatusText(FStatusText);
    if (OnShow)
        Guarded([&] { OnShow(this); });
    const int result = runner() ? runner()(dialog) : dialog.exec();
    FHandle = nullptr;
    FStatusLabel = nullptr;

    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog.selectedFiles().first();
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return false;
    // Reached only with an accepted, existing folder; a cancel does not store the browser's
    // selection.
    FDirectory = withoutTrailingSeparator(chosen);
    return true;
}
