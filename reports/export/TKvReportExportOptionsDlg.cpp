// The export options dialog.
#include "reports/export/TKvReportExportOptionsDlg.h"

#include "library/base/KvStrings.h"
#include "library/gui/KvWinUtils.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Lets the user choose a picture quality preset or a resolution and quality of their own, with
// FOptions as the state behind the controls. DataToForm and EnableControls carry FOptions to the
// controls, and FormToData carries them back when the dialog is accepted. EditPdfPictureOptions
// wraps the whole exchange for a caller and changes the caller's options only on OK.
QString Interface(const TSL& text)
{
    return QString::fromStdString(SLInterface(text));
}

}  // namespace

TKvReportExportOptionsDlg::TKvReportExportOptionsDlg(QWidget* owner) : TKvDialog(owner)
{
    SetHelpContext(211);
    FHelpButton->hide();
    auto* layout = new QVBoxLayout(ClientArea());
    FPages = new QTabWidget(ClientArea());
    layout->addWidget(FPages);
    FPdfTab = new QWidget(FPages);
    FPdfTab->setObjectName(QStringLiteral("PDFTabSheet"));
    FPages->addTab(FPdfTab, QString());
    auto* tabLayout = new QVBoxLayout(FPdfTab);
    FQualityBox = new QGroupBox(FPdfTab);
    FQualityBox->setObjectName(QStringLiteral("PictureQualityRadioGroup"));
    tabLayout->addWidget(FQualityBox);
    auto* boxLayout = new QVBoxLayout(FQualityBox);
    FQualityGroup = new QButtonGroup(this);
    // The button ids are cast to TPDFPictureQuality and back, so they have to follow the order of
    // that enumeration.
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(FQualityBox);
        FQualityGroup->addButton(radio, i);
        boxLayout->addWidget(radio);
    }
    FCustomPanel = new QWidget(FQualityBox);
    FCustomPanel->setObjectName(QStringLiteral("CustomPanel"));
    boxLayout->addWidget(FCustomPanel);
    auto* grid = new QGridLayout(FCustomPanel);
    FResolutionLabel = new QLabel(FCustomPanel);
    FResolutionEdit = new QLineEdit(FCustomPanel);
    FResolutionEdit->setObjectName(QStringLiteral("ResolutionNumEdit"));
    FResolutionEdit->setValidator(new QIntValidator(50, 1200, FResolutionEdit));
    FResolutionUnit = new QLabel(FCustomPanel);
    FQualityLabel = new QLabel(FCustomPanel);
    FQualityEdit = new QLineEdit(FCustomPanel);
    FQualityEdit->setObjectName(QStringLiteral("QualityNumEdit"));
    FQualityEdit->setValidator(new QIntValidator(20, 100, FQualityEdit));
    FQualityUnit = new QLabel(FCustomPanel);
    grid->addWidget(FResolutionLabel, 0, 0);
    grid->addWidget(FResolutionEdit, 0, 1);
    grid->addWidget(FResolutionUnit, 0, 2);
    grid->addWidget(FQualityLabel, 1, 0);
    grid->addWidget(FQualityEdit, 1, 1);
    grid->addWidget(FQualityUnit, 1, 2);
    // idClicked reports clicks but not setChecked, so SetPDFPictureQuality can check a button
    // without coming back here and calls EnableControls itself.
    connect(FQualityGroup, &QButtonGroup::idClicked, this, [this](int id) {
        if (id >= 0) {
            FOptions.quality = static_cast<TPDFPictureQuality>(id);
            EnableControls();
        }
    });
    // The defaults must be in place before DataToForm copies them to the controls.
    FOptions = {pqMedium, 300, 100};
    SetStringsForLanguage();
    DataToForm();
}

void TKvReportExportOptionsDlg::SetStringsForLanguage()
{
    TKvDialog::SetStringsForLanguage();
    setWindowTitle(Interface(tslExportOptions));
    // Without the pages there are no labels or buttons to fill, only the window title.
    if (!FPages)
        return;
    FPages->setTabText(0, Interface(tslAdobePDF));
    FQualityBox->setTitle(Interface(tslPictureQuality));
    FResolutionLabel->setText(Interface(tslResolution));
    FResolutionUnit->setText(Interface(tslDpiUnit));
    FQualityLabel->setText(Interface(tslQuality));
    FQualityUnit->setText(Interface(tslPercentUnit));
    // The texts stand in the order of the button ids, 0 for high up to 3 for user defined.
    const TSL* items[] = {&tslHigh, &tslMedium, &tslLow, &tslUserDefined};
    for (int i = 0; i < 4; ++i)
        FQualityGroup->button(i)->setText(Interface(*items[i]));
}

void TKvReportExportOptionsDlg::SetPDFPictureQuality(TPDFPictureQuality quality)
{
    FOptions.quality = quality;
    if (QAbstractButton* b = FQualityGroup->button(static_cast<int>(quality)))
        b->setChecked(true);
    EnableControls();
}

void TKvReportExportOptionsDlg::DataToForm()
{
    FResolutionEdit->setText(QString::number(FOptions.resolutionDpi));
    FQualityEdit->setText(QString::number(FOptions.imageQualityPercent));
    // This comes last because its EnableControls decides what the edits finally show: with a
    // preset both end up empty, whatever was set above.
    SetPDFPictureQuality(FOptions.quality);
}

void TKvReportExportOptionsDlg::EnableControls()
{
    const bool custom = FOptions.quality == pqUserDefined;
    FCustomPanel->setEnabled(custom);
    // The edits are refilled from FOptions, which keeps its numbers while a preset blanks them, so
    // they reappear when the user-defined choice is clicked.
    FResolutionEdit->setText(custom ? QString::number(FOptions.resolutionDpi) : QString());
    FQualityEdit->setText(custom ? QString::number(FOptions.imageQualityPercent) : QString());
}

void TKvReportExportOptionsDlg::FormToData()
{
    // An edit blanked by a preset does not parse as a number, so the value in FOptions is used
    // instead.
    const auto read = [](const QLineEdit* edit, int fallback) {
        bool ok = false;
        const double value = edit->text().trimmed().toDouble(&ok);
        return ok ? value : fallback;
    };
    const int id = FQualityGroup->checkedId();
    // checkedId is -1 when no button is checked; the stored quality then stays.
    const TPDFPictureQuality quality = id >= 0 ? static_cast<TPDFPictureQuality>(id) : FOptions.quality;
    FOptions = ApplyPictureQualityPreset(quality, read(FResolutionEdit, FOptions.resolutionDpi),
                                         read(FQualityEdit, FOptions.imageQualityPercent));
}

void TKvReportExportOptionsDlg::showEvent(QShowEvent* event)
{
    // The setters for resolution and image quality change FOptions without touching the edits, so
    // the controls are brought up to date at each showing.
    DataToForm();
    TKvDialog::showEvent(event);
    if (parentWidget())
        WinCenterForm(parentWidget(), this);
}

void TKvReportExportOptionsDlg::accept()
{
    // Read before the base class closes the dialog, so that Options already holds the new values
    // when exec returns.
    FormToData();
    TKvDialog::accept();
}

bool EditPdfPictureOptions(QWidget* owner, TKvPdfPictureOptions& options)
{
    TKvReportExportOptionsDlg dialog(owner);
    dialog.SetPDFImageResolution(options.resolutionDpi);
    dialog.SetPDFImageQuality(options.imageQualityPercent);
    // The quality is set after the two numbers because this call refreshes the edits from them.
    dialog.SetPDFPictureQuality(options.quality);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options = dialog.Options();
    return true;
}
