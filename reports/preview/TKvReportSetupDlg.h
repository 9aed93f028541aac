// The report engine's setup dialog: where the report goes, the preview (the default) or the
// printer when the report allows printing.
#pragma once

#include "library/gui/TKvDialog.h"

class QGroupBox;
class QRadioButton;

class TKvReportSetupDlg : public TKvDialog {
    Q_OBJECT
public:
    enum TReportDestination { rdPreview = 0, rdPrinter = 1 };

    explicit TKvReportSetupDlg(QWidget* owner = nullptr);

    void SetStringsForLanguage() override;
    // Without printing the printer cannot be chosen.
    void SetPrintAllowed(bool value);
    TReportDestination Destination() const;
    // Shows the dialog modally; true on OK.
    bool Execute();

    QRadioButton* PreviewButton() const { return FPreview; }
    QRadioButton* PrinterButton() const { return FPrinter; }

private:
    QGroupBox* FDestinationBox = nullptr;
    QRadioButton* FPreview = nullptr;
    QRadioButton* FPrinter = nullptr;
};
