// The report engine's setup dialog.
#include "reports/preview/TKvReportSetupDlg.h"

#include "library/base/KvStrings.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Asks whether a report goes to the preview or the printer, through two radio buttons in one group
// box. The constructor builds the controls, selects the preview and then fills in the captions. A
// caller sets the print permission first, runs Execute, and reads Destination once it returns
// true.
QString Interface(const TSL& text)
{
    return QString::fromStdString(SLInterface(text));
}

const TSL tslSetupDestination = {"Uitvoer naar", "Report Destination", "Ausgabe an", "Destination du rapport",
                                 "Report Destination"};
const TSL tslSetupPreview = {"&Afdrukvoorbeeld", "Pre&view", "&Vorschau", "&Aperçu", "Pre&view"};
const TSL tslSetupPrinter = {"&Printer", "&Printer", "&Drucker", "&Imprimante", "&Printer"};

}  // namespace

TKvReportSetupDlg::TKvReportSetupDlg(QWidget* owner) : TKvDialog(owner)
{
    FHelpButton->hide();
    auto* layout = new QVBoxLayout(ClientArea());
    FDestinationBox = new QGroupBox(ClientArea());
    FDestinationBox->setObjectName(QStringLiteral("DestinationGroup"));
    layout->addWidget(FDestinationBox);
    auto* boxLayout = new QVBoxLayout(FDestinationBox);
    FPreview = new QRadioButton(FDestinationBox);
    FPreview->setObjectName(QStringLiteral("PreviewButton"));
    FPrinter = new QRadioButton(FDestinationBox);
    FPrinter->setObjectName(QStringLiteral("PrinterButton"));
    boxLayout->addWidget(FPreview);
    boxLayout->addWidget(FPrinter);
    FPreview->setChecked(true);
    SetStringsForLanguage();
}

void TKvReportSetupDlg::SetStringsForLanguage()
{
    TKvDialog::SetStringsForLanguage();
    setWindowTitle(QStringLiteral("Report Setup"));
    // Before the constructor has made the group box there are no controls to caption, so only the
    // window title is set.
    if (!FDestinationBox)
        return;
    FDestinationBox->setTitle(Interface(tslSetupDestination));
    FPreview->setText(Interface(tslSetupPreview));
    FPrinter->setText(Interface(tslSetupPrinter));
}

void TKvReportSetupDlg::SetPrintAllowed(bool value)
{
    FPrinter->setEnabled(value);
    // Disabling a radio button leaves it checked, so the choice is moved to the preview; the
    // buttons share a parent and exclude each other.
    if (!value)
        FPreview->setChecked(true);
}

TKvReportSetupDlg::TReportDestination TKvReportSetupDlg::Destination() const
{
    // The printer counts only while it is both enabled and checked; every other state gives the
    // preview.
    return FPrinter->isEnabled() && FPrinter->isChecked() ? rdPrinter : rdPreview;
}

bool TKvReportSetupDlg::Execute()
{
    FPreview->setFocus();
    return exec() == QDialog::Accepted;
}
