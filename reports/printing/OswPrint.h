// The print dialog before a list, text or drawing job: printer, page range, the buttons of the
// job's type, and the print scales of the graphical input drawing.
#pragma once

#include "library/gui/TfrmDialog.h"

#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TArdenoCtrl;
class TLumoraCtrl;

namespace platform {
class DrawDevice;
}

// Ten rising standard scales from the nice mantissas, the first at least dMin. A minimum that
// is not a positive finite number starts at the first mantissa.
std::vector<double> CalcScales(const std::vector<double>& mantissas, double dMin);
// "1 : N" with as many decimals as the scale needs.
QString ScaleLabel(double scale);

class TfrmPrint : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmPrint(QWidget* parent = nullptr);

    static constexpr int kNumScales = 10;
    double dOptimalScaleX = 0, dOptimalScaleY = 0;
    int nOptimalScaleIndexX = 1, nOptimalScaleIndexY = 1;
    int FNumScaleSelectionsX = kNumScales, FNumScaleSelectionsY = kNumScales;
    double FScaleXm = 0, FScaleYm = 0;
    int FPrintScaling = 1;
    std::vector<double> dScaleXItems, dScaleYItems;
    int nPageFrom = 1, nPageTo = 1;
    bool bPageSelection = false;
    int nReportType = 0;
    TArdenoCtrl* pArdenoCtrl = nullptr;
    TLumoraCtrl* pLumoraCtrl = nullptr;
    // Whether the axes of the drawing may take different scales (the graph control's deformation).
    bool bDeformOn = false;

    QGroupBox* gbPrinter = nullptr;
    QLabel* lblPrinter = nullptr;
    QLabel* pnlPrinter = nullptr;
    QGroupBox* gbSelection = nullptr;
    QRadioButton* rbAll = nullptr;
    QRadioButton* rbPages = nullptr;
    QLabel* lblFrom = nullptr;
    QSpinBox* edtFrom = nullptr;
    QLabel* lblTo = nullptr;
    QSpinBox* edtTo = nullptr;
    QPushButton* btnSelectPrinter = nullptr;
    QPushButton* btnPrintSetup = nullptr;
    QPushButton* btnPrintSelect = nullptr;
    QPushButton* btnFrameLegend = nullptr;
    QGroupBox* gbScales = nullptr;
    QRadioButton* rbScaleFit = nullptr;
    QRadioButton* rbScaleNiceFit = nullptr;
    QRadioButton* rbScaleManual = nullptr;
    QLabel* lblXScale = nullptr;
    QComboBox* cbXScale = nullptr;
    QLabel* lblYScale = nullptr;
    QComboBox* cbYScale = nullptr;

    bool GetScalingEnabled() const { return pArdenoCtrl && pLumoraCtrl; }
    // Lists the scales from the mantissas and the smallest scales at which the drawing fits.
    void FillScalingControls(const std::vector<double>& mantissas, double minX, double minY);
    // The same from the graph control's nice mantissas and its smallest scales at which the
    // drawing fits the rectangle the frame control gives it on the printer's page.
    void FillScalingControls(platform::DrawDevice* printer);
    void ScaleChoiceChanged();
    // Prepares the controls for a showing (also called by showEvent).
    void FormShow();
    // The current printer, its scales and the page fields, after a printer was chosen.
    void ShowPrinter();
    void btnOKClick();

    // The dialogs the buttons open (the shell installs them; a null one does nothing).
    std::function<void(int pageSetup)> OnPrintSetup;
    std::function<void()> OnPrintSelect;
    std::function<void()> OnFrameLegend;
    std::function<bool()> OnSelectPrinter;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SelectionChanged();
    // Fits the height to the groups shown when they differ from the last showing's.
    void FitToGroups();

    int mnShownGroups = -1;
};

// The single print dialog of the program, made at its first use.
TfrmPrint& frmPrint();
// Runs a set-up of the print dialog at once when the dialog is made, else when it is made (then
// replacing a set-up still waiting): a start gives the dialog its hooks without making it.
void SetUpPrintDialog(std::function<void(TfrmPrint&)> setUp);
