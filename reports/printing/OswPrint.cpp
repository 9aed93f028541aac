// The print dialog.
#include "reports/printing/OswPrint.h"

#include "reports/printing/OswPrintSetup.h"

#include "graphctl/TLumoraCtrl.h"
#include "library/base/KvNumFormat.h"
#include "platform/gui/DrawDevice.h"
#include "platform/gui/Printers.h"
#include "platform/gui/TArdenoCtrl.h"
#include "reports/printing/OswReport.h"
#include "reports/printing/OswReportFrame.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

// Fills the print dialog for a job and hands the chosen scaling to the graph control when the
// dialog is confirmed. Each showing runs FormShow, which shows the groups the job needs, fits the
// height and lets ShowPrinter refill the scale lists for the current printer's page. CalcScales
// builds those lists by walking the mantissas decade by decade, and ScaleLabel words each entry,
// so a combo index is also the index into the matching item vector. The report type, controls and
// page range must be set before the showing. The single dialog is made at first use, and a set-up
// given earlier waits for it.
std::vector<double> CalcScales(const std::vector<double>& m, double dMin)
{
    std::vector<double> out;
    if (m.empty() || !(m.front() > 0)) return out;
    const int n = static_cast<int>(m.size());
    // The step between decades is the smallest power of ten not below the last mantissa: 1, 2, 5
    // gives d = 10.
    double d = 1;
    while (d < m.back()) d *= 10;
    int i = 0;
    double f = 1;
    if (std::isfinite(dMin) && dMin > 0) {
        // Brings the minimum into the first decade and keeps the factor taken out in f. With 1, 2,
        // 5 a minimum of 130 becomes x = 1.3 with f = 100, and 0.03 becomes x = 3 with f = 0.01.
        double x = dMin;
        while (x >= m[0] * d) {
            f *= d;
            x /= d;
        }
        while (x < m[0]) {
            f /= d;
            x *= d;
        }
        // A relative tolerance keeps a minimum that is itself a standard scale in the list.
        const double limit = dMin * (1 - 1e-9);
        while (i < n && m[i] * f < limit) ++i;
        // No mantissa of this decade reaches the minimum, so the list starts in the next one: with
        // 1, 2, 5 a minimum of 600 passes 500 and starts at 1000.
        if (i == n) {
            i = 0;
            f *= d;
        }
    }
    // Past the last mantissa the walk wraps to the first and raises the decade. A minimum of 130
    // with 1, 2, 5 gives 200, 500, 1000, 2000 and so on up to 200000.
    while (static_cast<int>(out.size()) < TfrmPrint::kNumScales) {
        out.push_back(m[i] * f);
        if (++i == n) {
            i = 0;
            f *= d;
        }
    }
    return out;
}

QString ScaleLabel(double v)
{
    // From 10 up, and for values from 1 that lie less than 0.01 above a whole number, no decimals
    // are shown. Other values from 1 get one, as 2.5 does, and values below 1 get four, so that
    // 0.05 does not round away.
    const int decimals = v >= 10 || (v >= 1 && std::fabs(v - std::floor(v)) < 0.01) ? 0 : v >= 1 ? 1 : 4;
    return QStringLiteral("1 : ") + QString::fromStdString(FormatFixed(v, decimals));
}

namespace {

QPushButton* SideButton(QWidget* parent, const char* text, const char* name, QVBoxLayout* column)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without this, a focused side button would become the dialog's default and take the Enter key
    // from the OK button.
    b->setAutoDefault(false);
    b->setFixedSize(160, 24);
    column->addWidget(b);
    return b;
}

}  // namespace

TfrmPrint::TfrmPrint(QWidget* parent) : TfrmDialog(parent)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Afdrukken"));
    OnPrintSetup = [](int pageSetup) { ShowPrintSetup(pageSetup); };
    SetHelpContext(101);
    btnOK->setText(QStringLiteral("&Afdrukken"));
    btnCancel->setText(QStringLiteral("Annuleren"));

    auto* main = new QHBoxLayout(pnlMain);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    main->addLayout(left, 1);
    main->addLayout(right);

    gbPrinter = new QGroupBox(QStringLiteral("Geselecteerde printer"), pnlMain);
    gbPrinter->setObjectName(QStringLiteral("gbPrinter"));
    auto* printerRow = new QHBoxLayout(gbPrinter);
    lblPrinter = new QLabel(QStringLiteral("Printer:"), gbPrinter);
    pnlPrinter = new QLabel(gbPrinter);
    pnlPrinter->setObjectName(QStringLiteral("pnlPrinter"));
    pnlPrinter->setFrameShape(QFrame::Panel);
    pnlPrinter->setFrameShadow(QFrame::Sunken);
    printerRow->addWidget(lblPrinter);
    printerRow->addWidget(pnlPrinter, 1);
    left->addWidget(gbPrinter);

    gbSelection = new QGroupBox(QStringLiteral("Selectie"), pnlMain);
    gbSelection->setObjectName(QStringLiteral("gbSelection"));
    auto* sel = new QGridLayout(gbSelection);
    rbAll = new QRadioButton(QStringLiteral("Alles"), gbSelection);
    rbPages = new QRadioButton(QStringLiteral("Pagina's"), gbSelection);
    lblFrom = new QLabel(QStringLiteral("van"), gbSelection);
    lblTo = new QLabel(QStringLiteral("t/m"), gbSelection);
    edtFrom = new QSpinBox(gbSelection);
    edtTo = new QSpinBox(gbSelection);
    for (QSpinBox* e : {edtFrom, edtTo}) e->setRange(1, 1000);
    edtFrom->setObjectName(QStringLiteral("edtFrom"));
    edtTo->setObjectName(QStringLiteral("edtTo"));
    sel->addWidget(rbAll, 0, 0);
    sel->addWidget(rbPages, 1, 0);
    sel->addWidget(lblFrom, 1, 1);
    sel->addWidget(edtFrom, 1, 2);
    sel->addWidget(lblTo, 1, 3);
    sel->addWidget(edtTo, 1, 4);
    left->addWidget(gbSelection);
    // Both buttons report their toggles, so one switch runs SelectionChanged twice. That does no
    // harm, because it reads the state of rbPages afresh each time.
    connect(rbAll, &QRadioButton::toggled, this, [this] { SelectionChanged(); });
    connect(rbPages, &QRadioButton::toggled, this, [this] { SelectionChanged(); });
    connect(edtFrom, &QSpinBox::valueChanged, this, [this](int v) { nPageFrom = v; });
    connect(edtTo, &QSpinBox::valueChanged, this, [this](int v) { nPageTo = v; });

    gbScales = new QGroupBox(QStringLiteral("Schaal"), pnlMain);
    gbScales->setObjectName(QStringLiteral("gbScales"));
    auto* sc = new QGridLayout(gbScales);
    rbScaleFit = new QRadioButton(QStringLiteral("Pagina vullen"), gbScales);
    rbScaleNiceFit = new QRadioButton(QStringLiteral("Standaard schaal"), gbScales);
    rbScaleManual = new QRadioButton(QStringLiteral("Handmatig instellen"), gbScales);
    lblXScale = new QLabel(QStringLiteral("&X"), gbScales);
    lblYScale = new QLabel(QStringLiteral("&Y"), gbScales);
    cbXScale = new QComboBox(gbScales);
    cbYScale = new QComboBox(gbScales);
    lblXScale->setBuddy(cbXScale);
    lblYScale->setBuddy(cbYScale);
    sc->addWidget(rbScaleFit, 0, 0);
    sc->addWidget(rbScaleNiceFit, 1, 0);
    sc->addWidget(rbScaleManual, 2, 0);
    sc->addWidget(lblXScale, 0, 1);
    sc->addWidget(cbXScale, 0, 2);
    sc->addWidget(lblYScale, 1, 1);
    sc->addWidget(cbYScale, 1, 2);
    left->addWidget(gbScales);
    left->addStretch();
    // The clicked signal comes from the user only. A setChecked in code does not reach
    // ScaleChoiceChanged, so ShowPrinter and btnOKClick call it themselves.
    for (QRadioButton* r : {rbScaleFit, rbScaleNiceFit, rbScaleManual})
        connect(r, &QRadioButton::clicked, this, [this] { ScaleChoiceChanged(); });

    btnSelectPrinter = SideButton(pnlMain, "Selecteer &printer", "btnSelectPrinter", right);
    btnPrintSetup = SideButton(pnlMain, "Afdruk &instellingen", "btnPrintSetup", right);
    btnPrintSelect = SideButton(pnlMain, "Afdruk &selectie", "btnPrintSelect", right);
    btnFrameLegend = SideButton(pnlMain, "&Tekst in kader", "btnFrameLegend", right);
    right->addStretch();
    // The hooks are looked up at the click, not here, so one installed after construction still
    // takes effect. Only a printer that was really chosen refreshes the dialog.
    connect(btnSelectPrinter, &QPushButton::clicked, this, [this] {
        if (OnSelectPrinter && OnSelectPrinter()) ShowPrinter();
    });
    connect(btnPrintSetup, &QPushButton::clicked, this, [this] {
        if (OnPrintSetup) OnPrintSetup(GetPrinterSettingsForReportType(nReportType));
    });
    connect(btnPrintSelect, &QPushButton::clicked, this, [this] {
        if (OnPrintSelect) OnPrintSelect();
    });
    connect(btnFrameLegend, &QPushButton::clicked, this, [this] {
        if (OnFrameLegend) OnFrameLegend();
    });
    OnSelectPrinter = [this] {
        std::unique_ptr<QPrinter> printer = platform::createPrinter();
        // False, when no printer could be made or the user cancelled, leaves the current printer
        // and the scale lists as they are.
        if (!printer || !platform::execPrintDialog(*printer, this)) return false;
        platform::adoptPrinterChoice(*printer);
        return true;
    };
    // Drops the connections from the OK button to this dialog before adding its own, so that a
    // click runs btnOKClick, which stores the scales before it closes the dialog.
    disconnect(btnOK, nullptr, this, nullptr);
    connect(btnOK, &QPushButton::clicked, this, &TfrmPrint::btnOKClick);
    resize(480, 330);
}

void TfrmPrint::FillScalingControls(const std::vector<double>& mantissas, double minX, double minY)
{
    dOptimalScaleX = minX;
    dOptimalScaleY = minY;
    dScaleXItems = CalcScales(mantissas, minX);
    dScaleYItems = CalcScales(mantissas, minY);
    auto list = [](QComboBox* combo, const std::vector<double>& items, double min, int& index) {
        combo->clear();
        // The index is 1-based, and the list's size doubles as the mark for "not found yet". It
        // ends at the first scale not below the minimum, at the size when there is none, and at 0
        // for an empty list.
        index = static_cast<int>(items.size());
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            combo->addItem(ScaleLabel(items[i]));
            if (items[i] >= min && index == static_cast<int>(items.size())) index = i + 1;
        }
        combo->setCurrentIndex(0);
    };
    list(cbXScale, dScaleXItems, minX, nOptimalScaleIndexX);
    list(cbYScale, dScaleYItems, minY, nOptimalScaleIndexY);
}

void TfrmPrint::FillScalingControls(platform::DrawDevice* printer)
{
    // Without a device or either control the lists and the deformation flag keep their earlier
    // contents.
    if (!printer || !pArdenoCtrl || !pLumoraCtrl) return;
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    pArdenoCtrl->GetPrintArea(printer, pLumoraCtrl->Window(), &x1, &y1, &x2, &y2);
    std::vector<double> mantissas(49);
    std::int16_t n = 0;
    pLumoraCtrl->GetNiceScales(mantissas.data(), &n);
    // The count comes from the control, so it is held between 0 and the 49 entries the buffer has.
    // With a count of 0 CalcScales returns empty lists.
    mantissas.resize(static_cast<std::size_t>(std::clamp<int>(n, 0, 49)));
    bDeformOn = pLumoraCtrl->IsDeformOn();
    const platform::OleHandle dc = printer->handle();
    FillScalingControls(mantissas, pLumoraCtrl->GetPrintScaleMinXm(dc, x1, y1, x2, y2, true),
                        pLumoraCtrl->GetPrintScaleMinYm(dc, x1, y1, x2, y2, true));
}

void TfrmPrint::ScaleChoiceChanged()
{
    const bool manual = rbScaleManual->isChecked();
    // The stored code is 0 for filling the page and 3 for manual scales. The standard scale gives
    // 2 when deformation is on or there is no graph control, else 1, so bDeformOn must be up to
    // date before this runs.
    if (manual) FPrintScaling = 3;
    else if (rbScaleNiceFit->isChecked()) FPrintScaling = (!pLumoraCtrl || bDeformOn) ? 2 : 1;
    else FPrintScaling = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{cbXScale, cbYScale, lblXScale, lblYScale}) w->setEnabled(manual);
}

void TfrmPrint::SelectionChanged()
{
    bPageSelection = rbPages->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{edtFrom, edtTo, lblFrom, lblTo}) w->setEnabled(bPageSelection);
}

namespace {

// Groups shown or hidden before the dialog is shown reach the nested layouts' size hints too.
void InvalidateLayouts(QLayout* layout)
{
    layout->invalidate();
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout())
            InvalidateLayouts(inner);
}

}  // namespace

void TfrmPrint::FitToGroups()
{
    // One bit per optional group: scales and the frame text button give 1 + 8 = 9, page selection
    // and the print selection button 2 + 4 = 6. isVisibleTo is needed because isVisible is false
    // for every child while the dialog itself is still hidden.
    const int shown = (gbScales->isVisibleTo(this) ? 1 : 0) | (gbSelection->isVisibleTo(this) ? 2 : 0) |
                      (btnPrintSelect->isVisibleTo(this) ? 4 : 0) | (btnFrameLegend->isVisibleTo(this) ? 8 : 0);
    if (shown == mnShownGroups)
        return;  // the same job keeps the size the user gave the dialog
    mnShownGroups = shown;
    // The size hint read below is right only once the cached hints are dropped and the layout has
    // been activated again.
    InvalidateLayouts(pnlMain->layout());
    pnlMain->updateGeometry();
    layout()->activate();
    // The width only grows, so a wider dialog stays wide, while the height follows the groups in
    // both directions.
    resize(std::max(width(), sizeHint().width()), sizeHint().height());
}

void TfrmPrint::FormShow()
{
    // Each showing starts at the standard scale, whatever was chosen the last time.
    rbScaleNiceFit->setChecked(true);
    gbScales->setVisible(GetScalingEnabled());
    gbSelection->setVisible(nReportType == 1 || nReportType == 2);
    btnPrintSelect->setVisible(nReportType == 2);
    btnFrameLegend->setVisible(nReportType == 3);
    FitToGroups();
    // Taken before the buttons change, because their toggles make SelectionChanged write
    // bPageSelection.
    const bool pages = bPageSelection;
    (pages ? rbPages : rbAll)->setChecked(true);
    // setChecked sends no signal when the button was checked already, so the page fields are
    // enabled or disabled here in any case.
    SelectionChanged();
    // A new showing starts at the first scale of each list.
    cbXScale->clear();
    cbYScale->clear();
    ShowPrinter();
}

void TfrmPrint::ShowPrinter()
{
    // The scales follow the printer's page; the choice among them stays.
    if (GetScalingEnabled()) {
        // Refilling puts both combos back at the first scale, so the positions are taken before it
        // and put back if they still exist. After FormShow has cleared the combos they are -1, and
        // the first scale stays.
        const int x = cbXScale->currentIndex(), y = cbYScale->currentIndex();
        FillScalingControls(ReportPrinterReferenceDevice().get());
        if (x >= 0 && x < cbXScale->count()) cbXScale->setCurrentIndex(x);
        if (y >= 0 && y < cbYScale->count()) cbYScale->setCurrentIndex(y);
    }
    ScaleChoiceChanged();
    const QString file = platform::chosenPrintFile();
    pnlPrinter->setText(file.isEmpty() ? platform::defaultPrinterName() : QDir::toNativeSeparators(file));
    const int from = nPageFrom, to = nPageTo;
    edtFrom->setValue(from);
    edtTo->setValue(to);
    // The spin boxes hold values to 1 to 1000 and send no signal when their value stays the same.
    // Reading back keeps the fields equal to what is shown: a page 1500 becomes 1000 even if the
    // box already stood at 1000.
    nPageFrom = edtFrom->value();
    nPageTo = edtTo->value();
}

void TfrmPrint::btnOKClick()
{
    if (gbScales->isVisible() || GetScalingEnabled()) {
        ScaleChoiceChanged();
        const int x = cbXScale->currentIndex(), y = cbYScale->currentIndex();
        // An empty combo has index -1, which gives a scale of 0.
        FScaleXm = x >= 0 && x < static_cast<int>(dScaleXItems.size()) ? dScaleXItems[x] : 0;
        FScaleYm = y >= 0 && y < static_cast<int>(dScaleYItems.size()) ? dScaleYItems[y] : 0;
        if (pLumoraCtrl) {
            // Both scales are passed on in every mode, not just the manual one, together with the
            // mode.
            pLumoraCtrl->SetPrintScaling(static_cast<std::int16_t>(FPrintScaling));
            pLumoraCtrl->SetPrintScaleXm(FScaleXm);
            pLumoraCtrl->SetPrintScaleYm(FScaleYm);
        }
    }
    done(mrOk);
}

void TfrmPrint::showEvent(QShowEvent* event)
{
    FormShow();
    TfrmDialog::showEvent(event);
}

namespace {
TfrmPrint* gPrintDialog = nullptr;
std::function<void(TfrmPrint&)> gPendingSetUp;
}  // namespace

TfrmPrint& frmPrint()
{
    if (!gPrintDialog) {
        gPrintDialog = new TfrmPrint;
        // The pending set-up is emptied before it runs, so it runs once. gPrintDialog is set by
        // then, so a set-up that calls frmPrint() gets this same dialog instead of making a second
        // one.
        if (const auto setUp = std::exchange(gPendingSetUp, nullptr))
            setUp(*gPrintDialog);
    }
    return *gPrintDialog;
}

void SetUpPrintDialog(std::function<void(TfrmPrint&)> setUp)
{
    if (gPrintDialog)
        setUp(*gPrintDialog);
    else
        gPendingSetUp = std::move(setUp);
}
