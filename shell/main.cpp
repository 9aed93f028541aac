// Program entry of Ostra: start-up in order, the main window, the message loop and the end.
#include "shell/OswProgram.h"
#include "library/gui/TfrmDialog.h"
#include "shell/TfrmOswMain.h"
#include "shell/TfrmProgress.h"
#include "shell/TfrmStatus.h"

#include <QApplication>
#include <QLocale>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!OswUnitsStartup()) {
        // A damaged language file: its error was shown and the program ends.
        OswUnitsShutdown();
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Quendal"));
    OswUseDesktopLanguage(QLocale::system());
    OswConnectProgramParts();

    int rc = 0;
    {
        auto main = std::make_unique<TfrmOswMain>();
        if (!main->Terminated()) {
            // The single-instance windows that live until the end; the status window and the
            // base dialog, which is never shown, make their panels and buttons when first used.
            TfrmProgress frmProgress;
            TfrmStatus frmStatus(main.get());
            TfrmDialog frmDialog(main.get(), TfrmDialog::ContentOnFirstUse);
            OswCreateSingleInstances(main.get());
            main->show();
            rc = QApplication::exec();
        }
    }
    OswReleaseProgramParts();
    OswUnitsShutdown();
    return rc;
}
