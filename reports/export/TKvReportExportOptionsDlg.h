// The export options dialog: the picture quality of PDF files as a preset or as the user's own
// resolution and JPEG quality.
#pragma once

#include "library/gui/TKvDialog.h"
#include "reports/export/KvExportFormats.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;

class TKvReportExportOptionsDlg : public TKvDialog {
    Q_OBJECT
public:
    explicit TKvReportExportOptionsDlg(QWidget* owner = nullptr);

    void SetStringsForLanguage() override;
    TPDFPictureQuality PDFPictureQuality() const { return FOptions.quality; }
    void SetPDFPictureQuality(TPDFPictureQuality quality);
    int PDFImageResolution() const { return FOptions.resolutionDpi; }
    void SetPDFImageResolution(int dpi) { FOptions.resolutionDpi = dpi; }
    int PDFImageQuality() const { return FOptions.imageQualityPercent; }
    void SetPDFImageQuality(int percent) { FOptions.imageQualityPercent = percent; }
    const TKvPdfPictureOptions& Options() const { return FOptions; }

    QButtonGroup* PictureQualityRadioGroup() const { return FQualityGroup; }
    QWidget* CustomPanel() const { return FCustomPanel; }
    QLineEdit* ResolutionNumEdit() const { return FResolutionEdit; }
    QLineEdit* QualityNumEdit() const { return FQualityEdit; }

    // The edits read and rounded, the quality from the radio group, then the preset's numbers.
    void FormToData();

protected:
    void showEvent(QShowEvent* event) override;
    void accept() override;

private:
    void DataToForm();
    void EnableControls();

    TKvPdfPictureOptions FOptions;
    QTabWidget* FPages = nullptr;
    QWidget* FPdfTab = nullptr;
    QGroupBox* FQualityBox = nullptr;
    QButtonGroup* FQualityGroup = nullptr;
    QWidget* FCustomPanel = nullptr;
    QLabel* FResolutionLabel = nullptr;
    QLabel* FResolutionUnit = nullptr;
    QLabel* FQualityLabel = nullptr;
    QLabel* FQualityUnit = nullptr;
    QLineEdit* FResolutionEdit = nullptr;
    QLineEdit* FQualityEdit = nullptr;
};

// Shows the dialog with the options; on OK they take the dialog's values. True on OK.
bool EditPdfPictureOptions(QWidget* owner, TKvPdfPictureOptions& options);
