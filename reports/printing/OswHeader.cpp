// The header and footer layout dialog and its free texts dialog.
#include "reports/printing/OswHeader.h"
#include "reports/printing/NamedControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

#include <cmath>

namespace {
// Content kinds of the drop-down list, in its order.
constexpr int kElementCodes[] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12};
// Entry i belongs to entry i of kElementCodes, so both tables must keep the same length and order.
// The codes skip 7 and 8, which makes a row differ from its code from row 7 on: "Pagina nummer" is
// row 7 but is stored as 9. WriteBack's upper bound of 10 is the last row of these tables.
constexpr const char* kElementTexts[] = {"Geen tekst",    "Tijd",          "Datum",         "Datum en tijd",
                                         "Bestandsnaam",  "Projectnaam",   "Onderdeel",     "Pagina nummer",
                                         "Vrije tekst 1", "Vrije tekst 2", "Vrije tekst 3"};
// Counts UTF-16 units, as QString does, so a stored UTF-8 text with accented letters can take more
// than 80 bytes.
constexpr int kMaxText = 80;

// Auto-default is switched off because a QDialog otherwise makes a focused push button its
// default, and Enter would then open a subdialog instead of going to the dialog's own default
// button.
QPushButton* Button(QWidget* parent, const char* text, const char* name)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setMinimumSize(120, 24);
    return b;
}

// The size is raised to at least 1 because Qt rejects a point size of zero or less.
QFont ToQFont(const TOswFont& f)
{
    QFont font(QString::fromStdString(f.Name));
    font.setPointSize(std::max(1, f.Size));
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.StrikeOut);
    return font;
}
}  // namespace

// Builds empty fields. btnEditClick sets the window title and the texts at each opening, since
// this one dialog serves both the header and the footer.
TfrmHeaderText::TfrmHeaderText(QWidget* parent) : TfrmDialog(parent)
{
    setObjectName(QStringLiteral("frmHeaderText"));
    SetHelpContext(106);
    auto* form = new QFormLayout(pnlMain);
    int i = 1;
    // Runs over the addresses of the members, so that each new field is stored in its own member
    // while i gives it the matching object name and label.
    for (QLineEdit** e : {&edtText1, &edtText2, &edtText3}) {
        *e = new QLineEdit(pnlMain);
        (*e)->setObjectName(QStringLiteral("edtText%1").arg(i));
        (*e)->setMaxLength(kMaxText);
        (*e)->setMinimumWidth(320);
        form->addRow(QStringLiteral("Vrije tekst %1:").arg(i), *e);
        ++i;
    }
    resize(420, 150);  // opening grows it to what the layout asks
}

// Builds the controls without any values; these come from FormShow each time the dialog is shown.
// The connections are made last, so nothing done while building reaches a handler.
TfrmHeader::TfrmHeader(QWidget* parent) : TfrmDialog(parent)
{
    setObjectName(QStringLiteral("frmHeader"));
    setWindowTitle(QStringLiteral("Opmaak kop/voetteksten"));
    SetHelpContext(103);
    auto* main = new QVBoxLayout(pnlMain);

    tcSettings = new QTabBar(pnlMain);
    tcSettings->setObjectName(QStringLiteral("tcSettings"));
    tcSettings->addTab(QStringLiteral("Kopteksten"));
    tcSettings->addTab(QStringLiteral("Voetteksten"));
    tcSettings->setExpanding(false);
    main->addWidget(tcSettings);

    gbSettings = new QGroupBox(QStringLiteral("Instellingen"), pnlMain);
    gbSettings->setObjectName(QStringLiteral("gbSettings"));
    auto* settings = new QHBoxLayout(gbSettings);
    lbElements = new QListWidget(gbSettings);
    lbElements->setObjectName(QStringLiteral("lbElements"));
    for (const char* t : {"Eerste regel links", "Eerste regel midden", "Eerste regel rechts", "Tweede regel links",
                          "Tweede regel midden", "Tweede regel rechts", "Derde regel"})
        lbElements->addItem(QString::fromUtf8(t));
    // Measured after the rows were added, because the size hint of the column comes from its
    // items. The height below counts 7 rows, the number of elements that Element() can return.
    lbElements->setMinimumWidth(lbElements->sizeHintForColumn(0) + 2 * lbElements->frameWidth() + 8);
    lbElements->setMinimumHeight(7 * lbElements->sizeHintForRow(0) + 2 * lbElements->frameWidth() + 4);
    settings->addWidget(lbElements);
    auto* element = new QVBoxLayout;
    auto* kind = new QFormLayout;
    cbElement = new QComboBox(gbSettings);
    cbElement->setObjectName(QStringLiteral("cbElement"));
    for (const char* t : kElementTexts) cbElement->addItem(QString::fromUtf8(t));
    kind->addRow(QStringLiteral("Afdruktekst:"), cbElement);
    element->addLayout(kind);
    cbBold = NamedControl<QCheckBox>(gbSettings, "Dik", "cbBold");
    cbItalic = NamedControl<QCheckBox>(gbSettings, "Schuin", "cbItalic");
    cbUnderline = NamedControl<QCheckBox>(gbSettings, "Onderstreept", "cbUnderline");
    for (QCheckBox* c : {cbBold, cbItalic, cbUnderline}) element->addWidget(c);
    auto* size = new QGroupBox(QStringLiteral("Grootte"), gbSettings);
    size->setObjectName(QStringLiteral("gbSize"));
    auto* sizeBox = new QHBoxLayout(size);
    // Radio buttons exclude each other within one parent. Giving these the size box as parent, and
    // the line buttons their own box, keeps the two choices independent.
    rbNormal = NamedControl<QRadioButton>(size, "Normaal", "rbNormal");
    rbSmall = NamedControl<QRadioButton>(size, "Klein", "rbSmall");
    rbLarge = NamedControl<QRadioButton>(size, "Groot", "rbLarge");
    for (QRadioButton* r : {rbNormal, rbSmall, rbLarge}) sizeBox->addWidget(r);
    element->addWidget(size);
    element->addStretch();
    settings->addLayout(element, 1);
    main->addWidget(gbSettings);

    auto* bottom = new QHBoxLayout;
    auto* bands = new QVBoxLayout;
    cbHeader = NamedControl<QCheckBox>(pnlMain, "Koptekst", "cbHeader");
    cbFooter = NamedControl<QCheckBox>(pnlMain, "Voettekst", "cbFooter");
    bands->addWidget(cbHeader);
    bands->addWidget(cbFooter);
    btnEdit = Button(pnlMain, "&Vrije teksten...", "btnEdit");
    btnFont = Button(pnlMain, "&Kies Lettertype...", "btnFont");
    bands->addWidget(btnEdit);
    bands->addWidget(btnFont);
    bands->addStretch();
    bottom->addLayout(bands);
    auto* line = new QGroupBox(QStringLiteral("Lijn"), pnlMain);
    line->setObjectName(QStringLiteral("gbLine"));
    auto* lineBox = new QVBoxLayout(line);
    rbNoLine = NamedControl<QRadioButton>(line, "Geen lijn", "rbNoLine");
    rbThinLine = NamedControl<QRadioButton>(line, "Dunne lijn", "rbThinLine");
    rbThickLine = NamedControl<QRadioButton>(line, "Dikke lijn", "rbThickLine");
    rbDoubleLine = NamedControl<QRadioButton>(line, "Dubbele lijn", "rbDoubleLine");
    for (QRadioButton* r : {rbNoLine, rbThinLine, rbThickLine, rbDoubleLine}) lineBox->addWidget(r);
    bottom->addWidget(line);
    auto* sample = new QGroupBox(QStringLiteral("Voorbeeld"), pnlMain);
    sample->setObjectName(QStringLiteral("gbPreview"));
    auto* sampleBox = new QVBoxLayout(sample);
    lblPreview = new QLabel(QStringLiteral("Voorbeeld tekst"), sample);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    lblPreview->setAlignment(Qt::AlignCenter);
    lblPreview->setMinimumSize(160, 60);
    sampleBox->addWidget(lblPreview);
    bottom->addWidget(sample, 1);
    main->addLayout(bottom);

    // currentChanged also fires when code moves the tab, hence the bFilling_ test here and for the
    // list below. BandSwitch relies on this signal to reload the controls after it changes the
    // tab.
    connect(tcSettings, &QTabBar::currentChanged, this, [this] {
        if (!bFilling_) FillControls();
    });
    connect(lbElements, &QListWidget::currentRowChanged, this, [this] {
        if (!bFilling_) FillControls();
    });
    // activated and clicked come from the user's action and not from setCurrentIndex or
    // setChecked, so FillControls can set these controls without writing back half-loaded values.
    connect(cbElement, &QComboBox::activated, this, &TfrmHeader::WriteBack);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{cbBold, cbItalic, cbUnderline, rbNormal, rbSmall,
                                                                      rbLarge, rbNoLine, rbThinLine, rbThickLine,
                                                                      rbDoubleLine})
        connect(b, &QAbstractButton::clicked, this, &TfrmHeader::WriteBack);
    connect(cbHeader, &QCheckBox::clicked, this, &TfrmHeader::BandSwitch);
    connect(cbFooter, &QCheckBox::clicked, this, &TfrmHeader::BandSwitch);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmHeader::btnEditClick);
    connect(btnFont, &QPushButton::clicked, this, &TfrmHeader::btnFontClick);
}

// The settings arrays are indexed by 1 and 2, not from 0. Any tab index other than 1, also -1,
// counts as the header.
int TfrmHeader::Band() const { return tcSettings->currentIndex() == 1 ? 2 : 1; }
// Row 0 is element 1 and row 6 is element 7. With no current row, -1 + 1 gives 0, which is raised
// to 1, so the result can always be used as an index.
int TfrmHeader::Element() const { return std::clamp(lbElements->currentRow() + 1, 1, 7); }

// Spontaneous show events come from the window system, for instance when a minimized window is
// restored. Running FormShow for these would take a new snapshot in mid-edit, and Cancel would
// then return to the edited layout.
void TfrmHeader::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) FormShow();
    TfrmDialog::showEvent(event);
}

// Takes the snapshot that done() restores, then loads the first element of the header. The copies
// must come first, because BandSwitch at the end already writes to the visibility settings.
void TfrmHeader::FormShow()
{
    anOrgHFVisible = ganHeaderFooterVisible;
    anOrgHFElement = ganHeaderFooterElement;
    anOrgHFBold = ganHeaderFooterBold;
    anOrgHFItalic = ganHeaderFooterItalic;
    anOrgHFUnderline = ganHeaderFooterUnderline;
    anOrgHFSize = ganHeaderFooterSize;
    anOrgHFLine = ganHeaderFooterLine;
    // Holds back the reloads that the row and tab changes would set off; one explicit FillControls
    // follows when both are in place.
    bFilling_ = true;
    lbElements->setCurrentRow(0);
    tcSettings->setVisible(true);
    tcSettings->setCurrentIndex(0);
    bFilling_ = false;
    FillControls();
    cbHeader->setChecked(ganHeaderFooterVisible[1] != 0);
    cbFooter->setChecked(ganHeaderFooterVisible[2] != 0);
    // Brings the tabs in line with the two check boxes. If just the footer is on, this moves from
    // the header tab chosen above to the footer tab, which loads the controls again.
    BandSwitch();
}

// Loads the controls from the settings of the current band and element, the reverse of WriteBack.
// The line belongs to the whole band; content, style and size belong to the single element.
void TfrmHeader::FillControls()
{
    const int b = Band(), e = Element();
    bFilling_ = true;
    switch (ganHeaderFooterLine[b]) {
    case 1: rbNoLine->setChecked(true); break;
    case 2: rbThinLine->setChecked(true); break;
    case 3: rbThickLine->setChecked(true); break;
    default: rbDoubleLine->setChecked(true); break;
    }
    // Looks up the row of the stored code: 9 gives row 7. A code that is not in the table, such as
    // 7, shows row 0.
    const int code = ganHeaderFooterElement[b][e];
    int index = 0;
    for (int i = 0; i < int(std::size(kElementCodes)); ++i)
        if (kElementCodes[i] == code) index = i;
    cbElement->setCurrentIndex(index);
    cbBold->setChecked(ganHeaderFooterBold[b][e] == 1);
    cbItalic->setChecked(ganHeaderFooterItalic[b][e] == 1);
    cbUnderline->setChecked(ganHeaderFooterUnderline[b][e] == 1);
    // The stored sizes do not follow the button order: 1 is normal, 0 is small, and any other
    // value shows as large, which WriteBack stores as 2.
    switch (ganHeaderFooterSize[b][e]) {
    case 1: rbNormal->setChecked(true); break;
    case 0: rbSmall->setChecked(true); break;
    default: rbLarge->setChecked(true); break;
    }
    bFilling_ = false;
    // Has to come after the controls are set, because the sample takes its style and size from
    // them and not from the settings.
    UpdatePreview();
}

// Stores all controls on every user action, whichever one changed, so they must already show the
// current band and element. Changing the tab or row therefore reloads them through FillControls
// first.
void TfrmHeader::WriteBack()
{
    if (bFilling_) return;
    const int b = Band(), e = Element();
    // A combo box without a selection reports -1, which the clamp turns into row 0, keeping the
    // table access in range.
    ganHeaderFooterElement[b][e] = kElementCodes[std::clamp(cbElement->currentIndex(), 0, 10)];
    ganHeaderFooterBold[b][e] = cbBold->isChecked() ? 1 : 0;
    ganHeaderFooterItalic[b][e] = cbItalic->isChecked() ? 1 : 0;
    ganHeaderFooterUnderline[b][e] = cbUnderline->isChecked() ? 1 : 0;
    ganHeaderFooterSize[b][e] = rbNormal->isChecked() ? 1 : rbSmall->isChecked() ? 0 : 2;
    ganHeaderFooterLine[b] = rbNoLine->isChecked() ? 1 : rbThinLine->isChecked() ? 2 : rbThickLine->isChecked() ? 3 : 4;
    UpdatePreview();
}

// Starts from the band's base font, gaFont[6] for the header and gaFont[7] for the footer. The
// element's bold, italic and underline replace those of the base font, while its name and
// strikeout remain.
void TfrmHeader::UpdatePreview()
{
    QFont font = ToQFont(gaFont[Band() == 1 ? 6 : 7]);
    font.setBold(cbBold->isChecked());
    font.setItalic(cbItalic->isChecked());
    font.setUnderline(cbUnderline->isChecked());
    const double factor = rbNormal->isChecked() ? 1.0 : rbSmall->isChecked() ? 0.7 : 1.5;
    // With a base size of 10, small gives 7 and large gives 15; with 9 they give 6 and 14 after
    // rounding. A base size below 1 counts as 1.
    font.setPointSize(std::max(1, int(std::lround(std::max(1, gaFont[Band() == 1 ? 6 : 7].Size) * factor))));
    lblPreview->setFont(font);
}

// Stores which bands are printed and keeps the tab on a band that is switched on. With both off,
// the tab stays where it was, but hidden, and the settings box is disabled.
void TfrmHeader::BandSwitch()
{
    const bool header = cbHeader->isChecked(), footer = cbFooter->isChecked();
    tcSettings->setVisible(header || footer);
    gbSettings->setEnabled(header || footer);
    const int before = tcSettings->currentIndex();
    // Leaves a band that is off for one that is on: on the header tab with header off and footer
    // on, the tab becomes 1. The tab's signal then runs FillControls for the new band.
    if (before == 0 && !header && footer) tcSettings->setCurrentIndex(1);
    else if (before == 1 && !footer && header) tcSettings->setCurrentIndex(0);
    ganHeaderFooterVisible[1] = header ? 1 : 0;
    ganHeaderFooterVisible[2] = footer ? 1 : 0;
}

// Edits slots 1 to 3 of the current band's texts. Any result but mrOk returns before the first
// write. These texts are not in the snapshot of FormShow, so done() does not undo them.
void TfrmHeader::btnEditClick()
{
    const int b = Band();
    TfrmHeaderText& text = frmHeaderText();
    text.setWindowTitle(b == 1 ? QStringLiteral("Vrije teksten voor kopteksten")
                               : QStringLiteral("Vrije teksten voor voetteksten"));
    text.edtText1->setText(QString::fromStdString(gasHeaderFooterText[b][1]));
    text.edtText2->setText(QString::fromStdString(gasHeaderFooterText[b][2]));
    text.edtText3->setText(QString::fromStdString(gasHeaderFooterText[b][3]));
    const int result = RunTextDialog ? RunTextDialog(text) : text.exec();
    if (result != mrOk) return;
    gasHeaderFooterText[b][1] = text.edtText1->text().left(kMaxText).toStdString();
    gasHeaderFooterText[b][2] = text.edtText2->text().left(kMaxText).toStdString();
    gasHeaderFooterText[b][3] = text.edtText3->text().left(kMaxText).toStdString();
}

void TfrmHeader::btnFontClick()
{
    // A reference into gaFont, so the assignment at the end changes the base font itself. The
    // choice is made on a copy, which leaves the font untouched when the user cancels.
    TOswFont& base = gaFont[Band() == 1 ? 6 : 7];
    TOswFont chosen = base;
    bool ok = false;
    if (RunFontDialog) {
        ok = RunFontDialog(chosen);
    } else {
        const QFont font = QFontDialog::getFont(&ok, ToQFont(base), this);
        if (ok) {
            chosen.Name = font.family().toStdString();
            // pointSize() is -1 for a font whose size was set in pixels; the old size is kept
            // then.
            chosen.Size = font.pointSize() > 0 ? font.pointSize() : base.Size;
            chosen.Bold = font.bold();
            chosen.Italic = font.italic();
            chosen.Underline = font.underline();
            chosen.StrikeOut = font.strikeOut();
        }
    }
    if (!ok) return;
    base = chosen;
    FillControls();
}

// Any result other than mrOk puts the whole snapshot back, since the edits were written to the
// settings as they were made. This happens before the base class ends the dialog, so the caller of
// exec() finds the final layout. The snapshot is valid once FormShow has run.
void TfrmHeader::done(int result)
{
    if (result != mrOk) {
        ganHeaderFooterVisible = anOrgHFVisible;
        ganHeaderFooterElement = anOrgHFElement;
        ganHeaderFooterBold = anOrgHFBold;
        ganHeaderFooterItalic = anOrgHFItalic;
        ganHeaderFooterUnderline = anOrgHFUnderline;
        ganHeaderFooterSize = anOrgHFSize;
        ganHeaderFooterLine = anOrgHFLine;
    }
    TfrmDialog::done(result);
}

// Built at the first call, which needs a running QApplication, and never deleted, so no widget is
// destroyed during static destruction after the application object is gone.
TfrmHeader& frmHeader()
{
    static TfrmHeader* form = new TfrmHeader;
    return *form;
}

// One shared instance like frmHeader(); its fields keep the previous texts until btnEditClick
// fills them again.
TfrmHeaderText& frmHeaderText()
{
    static TfrmHeaderText* form = new TfrmHeaderText;
    return *form;
}

// The chosen layout is already in the settings when this returns; the result just tells whether it
// was kept or put back.
bool ShowHeaderFooter() { return frmHeader().exec() == TfrmDialog::mrOk; }
