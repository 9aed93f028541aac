// The print dialog's buttons open the program's dialogs: the title-block texts for drawings and
// the print selection for lists.
#include "ShellFixture.h"

#include "reports/content/TfrmPrintSelect.h"
#include "reports/printing/OswPrint.h"

#include <QPushButton>
#include <QTimer>

namespace {

// Clicks the button and answers the modal dialog it opens with Cancel; its object name.
QString ModalOpenedBy(QPushButton* button)
{
    QString name;
    QTimer::singleShot(0, [&name] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            name = modal->objectName();
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        }
    });
    button->click();
    return name;
}

}  // namespace

TEST_F(ShellTest, PrintDialogButtonsOpenTheFrameTextsAndThePrintSelection)
{
    Start();
    TfrmPrint& print = frmPrint();
    EXPECT_EQ(ModalOpenedBy(print.btnFrameLegend), QStringLiteral("frmFrameLegend"));
    EXPECT_EQ(ModalOpenedBy(print.btnPrintSelect), frmPrintSelect->objectName());
}
