// The print setup dialog.
#include "reports/printing/OswPrintSetup.h"

#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "reports/printing/OswHeader.h"
#include "reports/printing/NamedControls.h"
#include "reports/printing/OswPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// Edits the project texts, the margins and orientation of two page setups, and the rulers and
// grids of the drawings, with a small picture of the paper. FormShow saves the printer values and
// loads the controls; done either writes the controls back or restores the saved values. The
// margin edits are shared by both page setups, so cbSelectionChange stores the old setup before it
// loads the next, and mnPageSettingsSelection tells which one the edits belong to. Changes to the
// edits recompute the picture through UpdatePreview, and the paint event of pbPreview draws it.
// ShowPrintSetup is the way in and picks the page setup shown first.
constexpr int kMaxText = 80;
constexpr int kPicture = 150;  // paper picture's long side, pixels
// How far the shadow lies to the right of and below the paper, in pixels.
constexpr int kShadow = 6;

QLineEdit* NumberEdit(QWidget* parent, const char* name, int maximum)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // The edit is the validator's parent and deletes it. Margin edits get this plain range only
    // until SetMarginRange gives them their own validator.
    e->setValidator(new QIntValidator(0, maximum, e));
    e->setMaxLength(5);
    return e;
}

int EditValue(const QLineEdit* e) { return e->text().toInt(); }  // empty or bad: 0

// Whole millimetres between a minimum and a maximum; a number outside them becomes the nearer
// one when the edit is left or Enter is pressed, so the edit shows what is stored.
class TMarginValidator : public QIntValidator {
public:
    using QIntValidator::QIntValidator;
    void fixup(QString& input) const override
    {
        bool ok = false;
        const int v = input.trimmed().toInt(&ok);
        // With a range of 5 to 210, "300" becomes "210" and "2" becomes "5". Text that is not a
        // number stays as it was.
        if (ok) input = QString::number(std::clamp(v, bottom(), top()));
    }
};

constexpr int kMinMarginMM = 3;

// The minimum of a margin edit: the printer's unprintable border, never below what the page
// setup stores at least.
void SetMarginRange(QLineEdit* e, int minimum, int maximum)
{
    // A border of 5 mm on paper 210 mm wide gives 5 to 210, and a border of 0 gives 3 to 210. The
    // upper end is never put below the lower one, since a clamp with crossed bounds is undefined.
    const int low = std::max(kMinMarginMM, minimum);
    // The edit returns its validator as const, hence the cast. The dynamic_cast fails for the
    // plain validator of NumberEdit, so the first call installs a TMarginValidator and later calls
    // only move its range.
    if (auto* v = const_cast<TMarginValidator*>(dynamic_cast<const TMarginValidator*>(e->validator())))
        v->setRange(low, std::max(low, maximum));
    else
        e->setValidator(new TMarginValidator(low, std::max(low, maximum), e));
}

// A typed number outside the edit's range shown as the number that is stored.
void FixMargin(QLineEdit* e)
{
    // An empty edit is left empty, and EditValue then reads it as 0.
    if (e->hasAcceptableInput() || e->text().trimmed().isEmpty() || !e->validator()) return;
    QString text = e->text();
    e->validator()->fixup(text);
    e->setText(text);
}
}  // namespace

TfrmPrintSetup::TfrmPrintSetup(QWidget* parent) : TfrmDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintSetup"));
    setWindowTitle(QStringLiteral("Afdruk instellingen"));
    SetHelpContext(102);

    pcSetup = new QTabWidget(pnlMain);
    pcSetup->setObjectName(QStringLiteral("pcSetup"));
    auto* main = new QVBoxLayout(pnlMain);
    main->addWidget(pcSetup);

    // Project texts, start page and duplex.
    tabProject = new QWidget;
    tabProject->setObjectName(QStringLiteral("tabProject"));
    pcSetup->addTab(tabProject, QStringLiteral("Project gegevens"));
    auto* project = new QVBoxLayout(tabProject);
    auto* form = new QFormLayout;
    edtProject = new QLineEdit(tabProject);
    edtProject->setObjectName(QStringLiteral("edtProject"));
    edtProject->setMaxLength(kMaxText);
    edtProject->setMinimumWidth(300);
    edtSection = new QLineEdit(tabProject);
    edtSection->setObjectName(QStringLiteral("edtSection"));
    edtSection->setMaxLength(kMaxText);
    edtStartPageNr = NumberEdit(tabProject, "edtStartPageNr", 10000);
    form->addRow(QStringLiteral("Project naam:"), edtProject);
    form->addRow(QStringLiteral("Onderdeel:"), edtSection);
    form->addRow(QStringLiteral("Startpagina nummer:"), edtStartPageNr);
    project->addLayout(form);
    btnHeaderFooter = new QPushButton(QStringLiteral("&Kop/Voetteksten"), tabProject);
    btnHeaderFooter->setObjectName(QStringLiteral("btnHeaderFooter"));
    // Keeps the Enter key with the dialog's default button when this one has the focus.
    btnHeaderFooter->setAutoDefault(false);
    connect(btnHeaderFooter, &QPushButton::clicked, this, &TfrmPrintSetup::btnHeaderFooterClick);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(btnHeaderFooter);
    buttonRow->addStretch();
    project->addLayout(buttonRow);
    DuplexGroupBox = new QGroupBox(QStringLiteral("Dubbelzijdig afdrukken"), tabProject);
    DuplexGroupBox->setObjectName(QStringLiteral("DuplexGroupBox"));
    DuplexGroupBox->setToolTip(QStringLiteral("Marges en kop/voetteksten spiegelen bij dubbelzijdig afdrukken"));
    auto* duplex = new QVBoxLayout(DuplexGroupBox);
    DuplexAutomaticRadioButton = NamedControl<QRadioButton>(DuplexGroupBox, "Automatisch", "DuplexAutomaticRadioButton");
    DuplexForcedOnRadioButton = NamedControl<QRadioButton>(DuplexGroupBox, "Aan", "DuplexForcedOnRadioButton");
    DuplexForcedOffRadioButton = NamedControl<QRadioButton>(DuplexGroupBox, "Uit", "DuplexForcedOffRadioButton");
    for (QRadioButton* r : {DuplexAutomaticRadioButton, DuplexForcedOnRadioButton, DuplexForcedOffRadioButton})
        duplex->addWidget(r);
    project->addWidget(DuplexGroupBox);
    project->addStretch();

    // Margins and orientation of a page setup, with the paper picture.
    tabPage = new QWidget;
    tabPage->setObjectName(QStringLiteral("tabPage"));
    pcSetup->addTab(tabPage, QStringLiteral("Pagina instellingen"));
    auto* page = new QHBoxLayout(tabPage);
    auto* left = new QVBoxLayout;
    auto* selection = new QFormLayout;
    cbSelection = new QComboBox(tabPage);
    cbSelection->setObjectName(QStringLiteral("cbSelection"));
    // The order counts: entry 0 is page setup 1 and entry 1 is page setup 2, as cbSelectionChange
    // adds one to the index.
    cbSelection->addItems({QStringLiteral("Rapporten"), QStringLiteral("Tekeningen")});
    selection->addRow(QStringLiteral("Instellingen van:"), cbSelection);
    left->addLayout(selection);
    auto* margins = new QGroupBox(QStringLiteral("Marges (millimeters)"), tabPage);
    margins->setObjectName(QStringLiteral("gbMargins"));
    auto* marginForm = new QFormLayout(margins);
    edtLeft = NumberEdit(margins, "edtLeft", 99999);
    edtRight = NumberEdit(margins, "edtRight", 99999);
    edtTop = NumberEdit(margins, "edtTop", 99999);
    edtBottom = NumberEdit(margins, "edtBottom", 99999);
    marginForm->addRow(QStringLiteral("Links"), edtLeft);
    marginForm->addRow(QStringLiteral("Rechts"), edtRight);
    marginForm->addRow(QStringLiteral("Bovenkant"), edtTop);
    marginForm->addRow(QStringLiteral("Onderkant"), edtBottom);
    left->addWidget(margins);
    left->addStretch();
    auto* paper = new QGroupBox(QStringLiteral("Papier afmetingen"), tabPage);
    paper->setObjectName(QStringLiteral("gbPaper"));
    auto* paperBox = new QVBoxLayout(paper);
    lblPaperHeight = new QLabel(paper);
    lblPaperHeight->setObjectName(QStringLiteral("lblPaperHeight"));
    lblPaperWidth = new QLabel(paper);
    lblPaperWidth->setObjectName(QStringLiteral("lblPaperWidth"));
    paperBox->addWidget(lblPaperHeight);
    paperBox->addWidget(lblPaperWidth);
    left->addWidget(paper);
    auto* orientation = new QGroupBox(QStringLiteral("Afdrukstand"), tabPage);
    orientation->setObjectName(QStringLiteral("gbOrientation"));
    auto* orientationBox = new QVBoxLayout(orientation);
    rbPortrait = NamedControl<QRadioButton>(orientation, "Staand", "rbPortrait");
    rbLandscape = NamedControl<QRadioButton>(orientation, "Liggend", "rbLandscape");
    orientationBox->addWidget(rbPortrait);
    orientationBox->addWidget(rbLandscape);
    left->addWidget(orientation);
    page->addLayout(left);
    pbPreview = new QWidget(tabPage);
    pbPreview->setObjectName(QStringLiteral("pbPreview"));
    // Room for the 150 pixel picture, a shadow's width on both sides and 20 pixels to spare, 182
    // in all.
    pbPreview->setMinimumSize(kPicture + 2 * kShadow + 20, kPicture + 2 * kShadow + 20);
    // pbPreview is a plain widget without a paint handler of its own, so this dialog catches its
    // paint events in eventFilter.
    pbPreview->installEventFilter(this);
    page->addWidget(pbPreview, 1);

    // Printed rulers and grid per drawing kind.
    tabDrawings = new QWidget;
    tabDrawings->setObjectName(QStringLiteral("tabDrawings"));
    pcSetup->addTab(tabDrawings, QStringLiteral("Tekeningen"));
    auto* drawings = new QVBoxLayout(tabDrawings);
    auto* rulers = new QGroupBox(QStringLiteral("Afdrukken linealen en millimeter patroon"), tabDrawings);
    rulers->setObjectName(QStringLiteral("gbRulers"));
    auto* grid = new QGridLayout(rulers);
    // One row per drawing kind, with the addresses of the members that receive its controls. The
    // rows stand in the order of Rulers() and Grids(), whose slots 1 to 5 match the stored
    // settings. The position of a ruler choice in its combo is the number that is stored, so new
    // choices belong at the end and need the limit of 5 in FormShow raised.
    const struct {
        const char* label;
        const char* combo;
        const char* check;
        QComboBox** cb;
        QCheckBox** mm;
    } kinds[] = {{"Constructie", "cbConstruction", "cbMMGridConstruction", &cbConstruction, &cbMMGridConstruction},
                 {"Normaalkrachtenlijn", "cbNDiagram", "cbMMGridNDiagram", &cbNDiagram, &cbMMGridNDiagram},
                 {"Dwarskrachtenlijn", "cbDDiagram", "cbMMGridDDiagram", &cbDDiagram, &cbMMGridDDiagram},
                 {"Momentenlijn", "cbMDiagram", "cbMMGridMDiagram", &cbMDiagram, &cbMMGridMDiagram},
                 {"Vervormingslijn", "cbDeflection", "cbMMGridDeflection", &cbDeflection, &cbMMGridDeflection}};
    int row = 0;
    for (const auto& k : kinds) {
        grid->addWidget(new QLabel(QString::fromUtf8(k.label), rulers), row, 0);
        *k.cb = new QComboBox(rulers);
        (*k.cb)->setObjectName(QString::fromLatin1(k.combo));
        (*k.cb)->addItems({QStringLiteral("Geen linealen"), QStringLiteral("Linealen links en boven"),
                           QStringLiteral("Linealen links en onder"), QStringLiteral("Lineaal links"),
                           QStringLiteral("Lineaal boven"), QStringLiteral("Lineaal onder")});
        grid->addWidget(*k.cb, row, 1);
        *k.mm = new QCheckBox(QStringLiteral("Millimeter patroon"), rulers);
        (*k.mm)->setObjectName(QString::fromLatin1(k.check));
        grid->addWidget(*k.mm, row, 2);
        ++row;
    }
    drawings->addWidget(rulers);
    drawings->addStretch();

    connect(cbSelection, &QComboBox::currentIndexChanged, this, [this] {
        // FormShow sets the index itself and then calls cbSelectionChange once. The flag stops the
        // signal from loading the page setup a second time.
        if (!bFilling_) cbSelectionChange();
    });
    // Connected before any text is set, so each change to an edit, typed or set by code, moves the
    // margin lines in the picture.
    for (QLineEdit* e : {edtLeft, edtRight, edtTop, edtBottom, edtStartPageNr})
        connect(e, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    for (QRadioButton* r : {rbPortrait, rbLandscape})
        connect(r, &QRadioButton::toggled, this, [this] { UpdatePreview(); });

    // The paper size must be known first, as it is the upper end of the margin ranges below.
    ShowPaper();
    // A margin edit takes at least 3 and at most the paper's size across it.
    for (QLineEdit* e : {edtLeft, edtRight}) SetMarginRange(e, kMinMarginMM, mnPrintPageWidth);
    for (QLineEdit* e : {edtTop, edtBottom}) SetMarginRange(e, kMinMarginMM, mnPrintPageHeight);
    pcSetup->setCurrentWidget(tabProject);
}

void TfrmPrintSetup::ShowPaper()
{
    // Paper size of the current printer, else A4 landscape figures.
    if (OswPrinterIsAvailable()) {
        mnPrintPageHeight = OswPrinterGetPrinterCaps(VERTSIZE);
        mnPrintPageWidth = OswPrinterGetPrinterCaps(HORZSIZE);
    } else {
        // Without a printer the paper counts as 297 mm high and 210 mm wide, so the ranges and the
        // picture still have usable sizes.
        mnPrintPageHeight = 297;
        mnPrintPageWidth = 210;
    }
    lblPaperHeight->setText(QStringLiteral("Hoogte = %1 mm").arg(mnPrintPageHeight));
    lblPaperWidth->setText(QStringLiteral("Breedte = %1 mm").arg(mnPrintPageWidth));
}

std::array<QComboBox*, 6> TfrmPrintSetup::Rulers() const
{
    // Slot 0 is null so that slot i goes with ganPrintRuler[i]. Loops over it must start at 1.
    return {nullptr, cbConstruction, cbNDiagram, cbDDiagram, cbMDiagram, cbDeflection};
}
std::array<QCheckBox*, 6> TfrmPrintSetup::Grids() const
{
    // The same slots as Rulers(), for gabPrintMMGrid; slot 0 is null here too.
    return {nullptr, cbMMGridConstruction, cbMMGridNDiagram, cbMMGridDDiagram, cbMMGridMDiagram, cbMMGridDeflection};
}

void TfrmPrintSetup::showEvent(QShowEvent* event)
{
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. Loading again then would throw away what the user typed and save the
    // half-edited printer values as the ones to restore.
    if (!event->spontaneous()) FormShow();
    TfrmDialog::showEvent(event);
}

void TfrmPrintSetup::FormShow()
{
    ShowPaper();  // the paper may have been chosen since
    // Must come before anything is written: switching between page setups stores margins at once,
    // and done goes back to these values when the dialog is not confirmed.
    OswPrinterStoreValues();
    pcSetup->setCurrentWidget(tabPage);
    // Starts from defaults, so that without a construction no texts of an earlier showing remain.
    mrProbSpec = TProbSpec();
    if (gpConstruction) gpConstruction->CGetProbSpec(mrProbSpec);
    edtProject->setText(QString::fromStdString(mrProbSpec.sProject));
    edtSection->setText(QString::fromStdString(mrProbSpec.sOnderdeel));
    edtStartPageNr->setText(QString::number(mrProbSpec.nStartPageNr));

    // No page setup is loaded yet. This keeps cbSelectionChange from storing the edits of the last
    // showing into a page setup.
    mnPageSettingsSelection = -1;
    // Only page setups 1 and 2 exist here, so 0 opens the first and 3 the second.
    const int initial = std::clamp(InitialPageSettingsSelection, 1, 2);
    bFilling_ = true;
    cbSelection->setCurrentIndex(initial - 1);
    bFilling_ = false;
    // Called directly because the index may not have changed, and then the combo sends no signal
    // at all.
    cbSelectionChange();

    const auto rulers = Rulers();
    const auto grids = Grids();
    for (int i = 1; i <= 5; ++i) {
        // A stored number outside the six choices becomes the nearest one, as an index past the
        // end would leave the combo empty.
        rulers[i]->setCurrentIndex(std::clamp(ganPrintRuler[i], 0, 5));
        grids[i]->setChecked(gabPrintMMGrid[i]);
    }
    switch (gDuplexPrinting) {
    case TDuplexPrinting::dpForcedOn: DuplexForcedOnRadioButton->setChecked(true); break;
    case TDuplexPrinting::dpForcedOff: DuplexForcedOffRadioButton->setChecked(true); break;
    // The automatic setting and any value not named above end up here, so one of the three buttons
    // is always checked.
    default: DuplexAutomaticRadioButton->setChecked(true); break;
    }
}

void TfrmPrintSetup::cbSelectionChange()
{
    // The edits still hold the margins of the previous page setup, so they are stored under its
    // number before that number changes. After FormShow it is -1 and nothing is stored.
    if (mnPageSettingsSelection > 0) UpdatePageSettings();
    mnPageSettingsSelection = cbSelection->currentIndex() + 1;
    const int s = mnPageSettingsSelection;
    int bl = 0, br = 0, bt = 0, bb = 0;
    // The border is asked for without a page setup number, so the same four minimums hold for both
    // setups.
    OswPrinterGetPrintAreaMM(bl, br, bt, bb);
    // The printer cannot print inside its border: that is the least each edit takes.
    SetMarginRange(edtLeft, bl, mnPrintPageWidth);
    SetMarginRange(edtRight, br, mnPrintPageWidth);
    SetMarginRange(edtTop, bt, mnPrintPageHeight);
    SetMarginRange(edtBottom, bb, mnPrintPageHeight);
    // setText does not apply the validator, so a stored margin below the border is raised here: 3
    // mm stored with a 5 mm border shows 5.
    edtLeft->setText(QString::number(std::max(OswPrinterGetLeftMarginMM(s), bl)));
    edtRight->setText(QString::number(std::max(OswPrinterGetRightMarginMM(s), br)));
    edtTop->setText(QString::number(std::max(OswPrinterGetTopMarginMM(s), bt)));
    edtBottom->setText(QString::number(std::max(OswPrinterGetBottomMarginMM(s), bb)));
    (OswPrinterGetOrientationInt(s) == 0 ? rbPortrait : rbLandscape)->setChecked(true);
    UpdatePreview();
}

void TfrmPrintSetup::UpdatePageSettings()
{
    const int s = mnPageSettingsSelection;
    // Stores nothing while no page setup is loaded.
    if (s < 1 || s > 2) return;
    // A number may still be out of range here, because an edit corrects itself only when it is
    // left or Enter is pressed. Correcting it first keeps the shown and the stored margin equal.
    for (QLineEdit* e : {edtLeft, edtRight, edtTop, edtBottom}) FixMargin(e);
    OswPrinterSetLeftMarginMM(s, EditValue(edtLeft));
    OswPrinterSetRightMarginMM(s, EditValue(edtRight));
    OswPrinterSetTopMarginMM(s, EditValue(edtTop));
    OswPrinterSetBottomMarginMM(s, EditValue(edtBottom));
    // Stored as 0 for portrait and 1 for landscape, the same coding cbSelectionChange reads.
    OswPrinterSetOrientationInt(s, rbPortrait->isChecked() ? 0 : 1);
    UpdatePreview();
}

void TfrmPrintSetup::UpdatePreview()
{
    // Pixels per millimetre, with the paper's height as 150 pixels. For 210 by 297 mm that is
    // about 0.505, and the width becomes 106 pixels. The max guards against dividing by a height
    // of 0.
    const double scale = double(kPicture) / std::max(1, mnPrintPageHeight);
    const bool paperPortrait = mnPrintPageHeight >= mnPrintPageWidth;
    const int across = int(std::lround(mnPrintPageWidth * scale));
    // The paper keeps its own shape when the chosen orientation agrees with it; otherwise its
    // sides are swapped. Paper of 210 by 297 mm is drawn 106 by 150 for portrait and 150 by 106
    // for landscape.
    if (rbPortrait->isChecked() == paperPortrait) {
        mnPreviewPageHeight = kPicture;
        mnPreviewPageWidth = across;
    } else {
        mnPreviewPageWidth = kPicture;
        mnPreviewPageHeight = across;
    }
    // Centred, then moved up and left by the shadow's width to make room for the shadow. In a box
    // 182 pixels wide a page of 106 starts at 38 - 6 = 32.
    mnPreviewPageLeft = (pbPreview->width() - mnPreviewPageWidth) / 2 - kShadow;
    mnPreviewPageTop = (pbPreview->height() - mnPreviewPageHeight) / 2 - kShadow;
    mnPreviewPageClientLeft = mnPreviewPageLeft + int(std::lround(EditValue(edtLeft) * scale));
    mnPreviewPageClientTop = mnPreviewPageTop + int(std::lround(EditValue(edtTop) * scale));
    mnPreviewPageClientRight = mnPreviewPageLeft + mnPreviewPageWidth - int(std::lround(EditValue(edtRight) * scale));
    mnPreviewPageClientBottom =
        mnPreviewPageTop + mnPreviewPageHeight - int(std::lround(EditValue(edtBottom) * scale));
    mnPreviewPageClientWidth = mnPreviewPageClientRight - mnPreviewPageClientLeft;
    mnPreviewPageClientHeight = mnPreviewPageClientBottom - mnPreviewPageClientTop;
    pbPreview->update();
}

void TfrmPrintSetup::PaintPreview()
{
    // Qt lets a widget be painted only during its own paint event, so this may be called from
    // eventFilter's paint branch only.
    QPainter p(pbPreview);
    const QPalette& pal = palette();
    p.fillRect(pbPreview->rect(), pal.color(QPalette::Button));
    const QRect page(mnPreviewPageLeft, mnPreviewPageTop, mnPreviewPageWidth, mnPreviewPageHeight);
    // Drawn before the page, which then covers all of the shadow but its right and bottom strips.
    p.fillRect(page.translated(kShadow, kShadow), pal.color(QPalette::Shadow));
    p.fillRect(page, Qt::white);
    p.setPen(Qt::black);
    // A one pixel outline reaches one pixel past the rectangle's width and height, so the
    // rectangle is made smaller to keep the line on the paper.
    p.drawRect(page.adjusted(0, 0, -1, -1));
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // The margin lines run over the full page and cross at the corners of the printable area.
    p.drawLine(mnPreviewPageClientLeft, page.top(), mnPreviewPageClientLeft, page.bottom());
    p.drawLine(mnPreviewPageClientRight, page.top(), mnPreviewPageClientRight, page.bottom());
    p.drawLine(page.left(), mnPreviewPageClientTop, page.right(), mnPreviewPageClientTop);
    p.drawLine(page.left(), mnPreviewPageClientBottom, page.right(), mnPreviewPageClientBottom);
}

bool TfrmPrintSetup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pbPreview && event->type() == QEvent::Paint) {
        UpdatePreview();
        PaintPreview();
        // The event is finished here; passing it on would run the widget's own paint handling
        // after the picture is drawn.
        return true;
    }
    return TfrmDialog::eventFilter(watched, event);
}

void TfrmPrintSetup::btnHeaderFooterClick() { ShowHeaderFooter(); }

void TfrmPrintSetup::done(int result)
{
    // Any result other than mrOk puts back the printer values saved by FormShow, including margins
    // already stored by switching between page setups. The project texts, rulers, grids and duplex
    // setting are written only below, so they need no restoring.
    if (result != mrOk) {
        OswPrinterReStoreValues();
        TfrmDialog::done(result);
        return;
    }
    // Stores the page setup now in the edits; the other one was stored when the user switched away
    // from it.
    UpdatePageSettings();
    mrProbSpec.sProject = edtProject->text().left(kMaxText).toStdString();
    mrProbSpec.sOnderdeel = edtSection->text().left(kMaxText).toStdString();
    mrProbSpec.nStartPageNr = EditValue(edtStartPageNr);
    if (gpConstruction) {
        // This is a reference into the construction, so the comparison has to be made before
        // CSetProbSpec, after which it could show the new values.
        const TProbSpec& before = gpConstruction->GetProbSpec();
        // A changed project text or start page is a change of the project: it asks to be saved.
        const bool changed = before.sProject != mrProbSpec.sProject || before.sOnderdeel != mrProbSpec.sOnderdeel ||
                             before.nStartPageNr != mrProbSpec.nStartPageNr;
        gpConstruction->CSetProbSpec(mrProbSpec);
        if (changed) gpConstruction->CSetProjectIsSaved(false);
    }
    const auto rulers = Rulers();
    const auto grids = Grids();
    for (int i = 1; i <= 5; ++i) {
        ganPrintRuler[i] = rulers[i]->currentIndex();
        gabPrintMMGrid[i] = grids[i]->isChecked();
    }
    // When neither forced button is checked the setting is automatic.
    gDuplexPrinting = DuplexForcedOnRadioButton->isChecked()    ? TDuplexPrinting::dpForcedOn
                      : DuplexForcedOffRadioButton->isChecked() ? TDuplexPrinting::dpForcedOff
                                                                : TDuplexPrinting::dpAutomatic;
    TfrmDialog::done(result);
}

TfrmPrintSetup& frmPrintSetup()
{
    // Made at the first call and kept for the whole run. As only the pointer is static, no widget
    // is destroyed during program exit, when the application object may already be gone.
    static TfrmPrintSetup* form = new TfrmPrintSetup;
    return *form;
}

namespace {
TPrintSetupRunner& Runner()
{
    // A local static is built at its first use, so a runner can be set from other start-up code
    // whatever the order of initialisation.
    static TPrintSetupRunner runner;
    return runner;
}
}  // namespace

// An empty runner brings back the normal modal exec.
void SetPrintSetupRunner(TPrintSetupRunner runner) { Runner() = std::move(runner); }

bool ShowPrintSetup(int pageSetup)
{
    TfrmPrintSetup& form = frmPrintSetup();
    // Has to be set before the form is shown, because FormShow reads it then. True comes back only
    // when the dialog was confirmed.
    form.InitialPageSettingsSelection = pageSetup;
    return (Runner() ? Runner()(form) : form.exec()) == TfrmDialog::mrOk;
}
