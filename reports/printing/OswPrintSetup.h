// Print setup dialog: project texts on printouts, start page and duplex, margins and orientation
// of both page setups, and the printed rulers and millimetre grid of each drawing kind.
#pragma once

#include "library/gui/TfrmDialog.h"
#include "model/ConstructionTypes.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

class TfrmPrintSetup : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmPrintSetup(QWidget* parent = nullptr);

    // Page setup shown first (1 reports, 2 drawings); set before showing.
    int InitialPageSettingsSelection = 1;

    int mnPageSettingsSelection = -1;
    int mnPreviewPageLeft = 0, mnPreviewPageTop = 0, mnPreviewPageHeight = 0, mnPreviewPageWidth = 0;
    int mnPreviewPageClientLeft = 0, mnPreviewPageClientTop = 0, mnPreviewPageClientRight = 0,
        mnPreviewPageClientBottom = 0, mnPreviewPageClientHeight = 0, mnPreviewPageClientWidth = 0;
    int mnPrintPageHeight = 297, mnPrintPageWidth = 210;
    TProbSpec mrProbSpec;

    QTabWidget* pcSetup = nullptr;
    QWidget* tabProject = nullptr;
    QWidget* tabPage = nullptr;
    QWidget* tabDrawings = nullptr;
    QLineEdit* edtProject = nullptr;
    QLineEdit* edtSection = nullptr;
    QLineEdit* edtStartPageNr = nullptr;
    QPushButton* btnHeaderFooter = nullptr;
    QGroupBox* DuplexGroupBox = nullptr;
    QRadioButton* DuplexAutomaticRadioButton = nullptr;
    QRadioButton* DuplexForcedOnRadioButton = nullptr;
    QRadioButton* DuplexForcedOffRadioButton = nullptr;
    QComboBox* cbSelection = nullptr;
    QLineEdit* edtLeft = nullptr;
    QLineEdit* edtRight = nullptr;
    QLineEdit* edtTop = nullptr;
    QLineEdit* edtBottom = nullptr;
    QRadioButton* rbPortrait = nullptr;
    QRadioButton* rbLandscape = nullptr;
    QLabel* lblPaperHeight = nullptr;
    QLabel* lblPaperWidth = nullptr;
    QWidget* pbPreview = nullptr;
    QComboBox* cbConstruction = nullptr;
    QComboBox* cbNDiagram = nullptr;
    QComboBox* cbDDiagram = nullptr;
    QComboBox* cbMDiagram = nullptr;
    QComboBox* cbDeflection = nullptr;
    QCheckBox* cbMMGridConstruction = nullptr;
    QCheckBox* cbMMGridNDiagram = nullptr;
    QCheckBox* cbMMGridDDiagram = nullptr;
    QCheckBox* cbMMGridMDiagram = nullptr;
    QCheckBox* cbMMGridDeflection = nullptr;

    void UpdatePageSettings();
    void UpdatePreview();
    // The paper size of the current printer in the paper labels.
    void ShowPaper();
    // Fills the controls as at each showing (also run by showEvent).
    void FormShow();
    void cbSelectionChange();
    void btnHeaderFooterClick();

    // OK stores the edits; Cancel puts both page setups back.
    void done(int result) override;

    // Paints the paper picture (the paint box's paint event).
    void PaintPreview();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool bFilling_ = false;
    std::array<QComboBox*, 6> Rulers() const;
    std::array<QCheckBox*, 6> Grids() const;
};

// The program's one print setup dialog.
TfrmPrintSetup& frmPrintSetup();
// Shows the print setup dialog with the given page setup first; true on OK.
bool ShowPrintSetup(int pageSetup);
// How ShowPrintSetup runs the dialog: returns its modal result (tests answer it; null restores
// the modal dialog).
using TPrintSetupRunner = std::function<int(TfrmPrintSetup&)>;
void SetPrintSetupRunner(TPrintSetupRunner runner);
