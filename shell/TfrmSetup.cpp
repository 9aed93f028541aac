// Setup dialog.
#include "shell/TfrmSetup.h"

#include "library/base/KvNumFormat.h"
#include "library/base/VekLib.h"
#include "library/gui/OswLib.h"
#include "library/gui/TVekNumEdit.h"
#include "model/OswText.h"
#include "model/TPrintList.h"
#include "shell/OswUserRights.h"
#include "shell/OswMaterialPick.h"
#include "shell/OswQtStyle.h"
#include "shell/TfrmSetupUnits.h"
#include "tables/dialogs/TfrmSelectMaterial.h"
#include "tables/dialogs/TfrmSelectStandardProfile.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <filesystem>

// Edits the program-wide default settings in a tabbed dialog. The constructor builds the pages
// once; each show event runs FormShow, which loads the globals into the widgets and keeps
// snapshots of some of them. Rights, folders, colours and fonts are written to their globals while
// the dialog is open, so reject() must put the snapshots back. The other settings stay in the
// widgets, or in FUnits for the units, until OKClick stores them. Numbers with a unit are shown
// multiplied by the factor in gUnits and divided by it again on OK, so gUnits must not change in
// between.
TSingleInstance<TfrmSetup> frmSetup;

namespace {

// Unit kinds passed to gUnits; the same index must serve for showing a value, reading it back and
// labelling its unit.
constexpr int kLength = 1;
constexpr int kEMod = 6;
constexpr int kSpecificMass = 29;
// Runs parallel to the captions of the rights page: box i stands for bit i of this table.
// RightsClick builds the rights from these entries alone, so a new right needs an entry here as
// well as a box.
constexpr int kRightBits[9] = {urPrint,         urSave,          urExport,        urEditSettings, urSaveDefaultSettings,
                               urEditMaterials, urEditProfiles, urEditStandardLoadings, urSend};
// Maps the six boxes for showing properties on placing to their index in gabGInputEditOnPlace.
// Index 3 has no box, so from the third box on the numbers shift: box 2 (Opleggingen) belongs to
// element 4.
constexpr int kEditOnPlaceKinds[6] = {1, 2, 4, 5, 6, 7};
// Pointers to members in the order of the company captions, so that FormShow and OKClick can loop
// over the fields. Changing the order here without the captions would put texts in the wrong
// field.
constexpr std::string TOswUserCompany::*kCompanyFields[8] = {
    &TOswUserCompany::sNumber, &TOswUserCompany::sName, &TOswUserCompany::sContact, &TOswUserCompany::sAddress,
    &TOswUserCompany::sZip,    &TOswUserCompany::sCity, &TOswUserCompany::sCountry, &TOswUserCompany::sPhone};

// Makes a number edit owned by its parent widget. The range may be a placeholder, as with the
// world edits, whose real limits depend on the length unit and are set in FormShow.
TVekNumEdit* NumEdit(QWidget* parent, TValueTypeSet type, double min, double max, int digits = 0)
{
    auto* e = new TVekNumEdit(parent);
    e->SetValueType(type);
    e->SetMinValue(min);
    e->SetMaxValue(max);
    e->SetMaxDigit(digits);
    return e;
}

// An empty path is refused first. The error_code overload makes a path that cannot be queried
// count as no folder, where the other overload would throw a filesystem_error.
bool DirExists(const std::string& d)
{
    std::error_code ec;
    return !d.empty() && std::filesystem::is_directory(d, ec);
}

// Leaves c untouched and returns false when the user cancels, which Qt reports as an invalid
// colour.
bool DefaultChooseColor(QWidget* parent, TColor& c)
{
    const QColor q = QColorDialog::getColor(OswQColor(c), parent);
    if (!q.isValid())
        return false;
    c = RGBColor(q.red(), q.green(), q.blue());
    return true;
}

// Copies the chosen font back field by field, and only after OK; on cancel f keeps its old value
// and the result is false.
bool DefaultChooseFont(QWidget* parent, TOswFont& f)
{
    bool ok = false;
    const QFont q = QFontDialog::getFont(&ok, OswQFont(f), parent);
    if (!ok)
        return false;
    f.Name = q.family().toStdString();
    f.Size = q.pointSize();
    f.Bold = q.bold();
    f.Italic = q.italic();
    f.Underline = q.underline();
    f.StrikeOut = q.strikeOut();
    return true;
}

// Returns an empty string when the user cancels, which both browse buttons have to allow for.
std::string DefaultChooseFolder(QWidget* parent, const std::string& title, const std::string& start)
{
    return QFileDialog::getExistingDirectory(parent, QString::fromStdString(title), QString::fromStdString(start))
        .toStdString();
}

}  // namespace

// The choosers are replaceable functions, so the dialog can run without the standard Qt windows.
// ColorClick and FontClick test theirs for being empty; the browse buttons call ChooseFolder
// without a test, so that one must hold a function.
std::function<bool(QWidget*, TColor&)> TfrmSetup::ChooseColor = DefaultChooseColor;
std::function<bool(QWidget*, TOswFont&)> TfrmSetup::ChooseFont = DefaultChooseFont;
std::function<std::string(QWidget*, const std::string&, const std::string&)> TfrmSetup::ChooseFolder =
    DefaultChooseFolder;
std::function<void()> TfrmSetup::ApplyUserRights = [] { OswMenuUpdateUserRights(); };

// Only builds and connects the widgets; no setting is read here, because FormShow loads them at
// every showing. Several caption lists run parallel to arrays elsewhere, so their order is part of
// the logic.
TfrmSetup::TfrmSetup(QWidget* parent)
    : TfrmDialog(parent)
{
    setObjectName("frmSetup");
    setWindowTitle("Standaard instellingen");
    SetHelpContext(186);

    pgcSetup = new QTabWidget(pnlMain);
    (new QVBoxLayout(pnlMain))->addWidget(pgcSetup);

    // Algemeen
    auto* general = new QWidget;
    auto* gl = new QVBoxLayout(general);
    btnUnits = new QPushButton("&Eenheden", general);
    chkLoadLastProject = new QCheckBox("Laatst gebruikte project opladen bij opstarten", general);
    edtAnalysisSteps = NumEdit(general, AsInt, 10, 100);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Aantal intervallen bij analyse per staaf", general));
    row->addWidget(edtAnalysisSteps);
    gl->addWidget(btnUnits);
    gl->addWidget(chkLoadLastProject);
    gl->addLayout(row);
    auto* grpMember = new QGroupBox("Standaard staaf eigenschappen", general);
    auto* mg = new QGridLayout(grpMember);
    edtProfile = new QLineEdit(grpMember);
    btnProfile = new QPushButton("Kies &profiel", grpMember);
    btnMaterial = new QPushButton("Kies &materiaal", grpMember);
    mg->addWidget(new QLabel("Profiel naam", grpMember), 0, 0);
    mg->addWidget(edtProfile, 0, 1);
    mg->addWidget(btnProfile, 0, 2);
    // Row 0 of the grid holds the profile, so the material rows start at 1. The returned widgets
    // are kept because FormShow fills them and MaterialClick and OKClick use them.
    const TOswMaterialFields material = OswAddMaterialRows(mg, 1, btnMaterial);
    edtMaterialName = material.name;
    edtMaterialEMod = material.eMod;
    edtMaterialSM = material.mass;
    lblEModUnit = material.eModUnit;
    lblSMUnit = material.massUnit;
    gl->addWidget(grpMember);
    // The page was made without a parent; addTab hands it to the tab widget, which then owns it.
    // The same goes for the pages below.
    pgcSetup->addTab(general, "Algemeen");
    connect(btnUnits, &QPushButton::clicked, this, [this] { UnitsClick(); });
    connect(btnProfile, &QPushButton::clicked, this, [this] { ProfileClick(); });
    connect(btnMaterial, &QPushButton::clicked, this, [this] { MaterialClick(); });

    // Bestandslocaties
    auto* folders = new QWidget;
    auto* fl = new QVBoxLayout(folders);
    // Takes the pointers by reference so that it fills the member fields themselves. It captures
    // locals by reference too, so it may only be called inside this constructor.
    auto folder = [&](const char* title, QLineEdit*& edit, QPushButton*& browse, const char* caption) {
        auto* g = new QGroupBox(title, folders);
        auto* h = new QHBoxLayout(g);
        edit = new QLineEdit(g);
        browse = new QPushButton(caption, g);
        h->addWidget(edit, 1);
        h->addWidget(browse);
        fl->addWidget(g);
    };
    folder("Bestandslocatie constructies", edtDataDirectory, btnBrowseData, "&Bladeren...");
    folder("Bestandslocatie basisbestanden", edtBasisDirectory, btnBrowseBasis, "B&laderen...");
    fl->addStretch();
    pgcSetup->addTab(folders, "Bestandslocaties");
    // editingFinished comes on Return or on loss of focus, so a typed folder takes effect before
    // OK. A setText from code does not emit it, which is why the browse handlers set the global
    // folder themselves.
    connect(edtDataDirectory, &QLineEdit::editingFinished, this, [this] { DataDirectoryExit(); });
    connect(edtBasisDirectory, &QLineEdit::editingFinished, this,
            [this] { ChangeBasisDirectory(edtBasisDirectory->text()); });
    connect(btnBrowseData, &QPushButton::clicked, this, [this] {
        const std::string d = ChooseFolder(this, "Kies bestandslocatie constructies", gsDataDirectory);
        if (d.empty())
            return;
        if (DirExists(d))
            gsDataDirectory = d;
        edtDataDirectory->setText(QString::fromStdString(d));
    });
    connect(btnBrowseBasis, &QPushButton::clicked, this, [this] {
        const std::string d = ChooseFolder(this, "Kies bestandslocatie basis bestanden", gsBasisDirectory);
        // A cancelled choice gives an empty string, which DirExists refuses, so no separate test
        // is needed.
        if (DirExists(d))
            ChangeBasisDirectory(QString::fromStdString(d));
    });

    // Grafisch invoer
    auto* ginput = new QWidget;
    auto* il = new QVBoxLayout(ginput);
    auto* grpPlace = new QGroupBox("Eigenschappen dialoog tonen bij plaatsen", ginput);
    auto* pl = new QVBoxLayout(grpPlace);
    const char* place[6] = {"&Knopen", "&Staven", "&Opleggingen", "&Voorgeschreven verplaatsingen",
                            "K&noopbelastingen", "S&taafbelastingen"};
    for (int i = 0; i < 6; ++i)
        pl->addWidget(chkEditOnPlace[i] = new QCheckBox(place[i], grpPlace));
    il->addWidget(grpPlace);
    il->addWidget(chkAutoNode = new QCheckBox("&Automatisch knoop plaatsen bij staven", ginput));
    il->addWidget(chkMemberPutDrag = new QCheckBox("Staaf plaatsen &met slepen", ginput));
    il->addWidget(chkConfirmMultiDelete = new QCheckBox(
                      "B&evestiging vragen voor verwijderen van aan knopen/staven vast zittende elementen", ginput));
    il->addWidget(chkShowHints = new QCheckBox("Toon &info over het constructieonderdeel onder de muisaanwijzer", ginput));
    pgcSetup->addTab(ginput, "Grafisch invoer");

    // Tekeninstellingen
    auto* draw = new QWidget;
    auto* dl = new QGridLayout(draw);
    // The order must match the flag arrays in FillDrawChecks and OKClick, which address these
    // boxes by index.
    const char* flags[8] = {"Teken Y-as omhoog",      "Teken knoopnummers",     "Teken staafnummers",
                            "Teken knoopbelastingen", "Teken staafbelastingen", "Teken opleggingen",
                            "Teken voorgeschreven verplaatsingen", "Teken staafrichting"};
    for (int i = 0; i < 8; ++i)
        dl->addWidget(chkDraw[i] = new QCheckBox(flags[i], draw), i, 0);
    dl->addWidget(chkLegendDiagram = new QCheckBox("Teken vervormingstekens diagrammen", draw), 8, 0);
    auto* grpWorld = new QGroupBox("Wereld", draw);
    auto* wl = new QGridLayout(grpWorld);
    const char* world[6] = {"X1", "X2", "Y1", "Y2", "Raster X interval", "Raster Y interval"};
    for (int i = 0; i < 6; ++i) {
        // The range 0 to 0 is a placeholder that FormShow replaces at every showing, since the
        // limits scale with the length unit.
        edtWorld[i] = NumEdit(grpWorld, AsFixed, 0, 0, 4);
        lblWorldUnit[i] = new QLabel(grpWorld);
        wl->addWidget(new QLabel(world[i], grpWorld), i, 0);
        wl->addWidget(edtWorld[i], i, 1);
        wl->addWidget(lblWorldUnit[i], i, 2);
    }
    // Spans rows 0 to 4; the steps group below takes rows 5 to 8. Together they stand beside the
    // nine check boxes in column 0.
    dl->addWidget(grpWorld, 0, 1, 5, 1);
    auto* grpSteps = new QGroupBox("Instellingen tekenen krachtenlijnen/vervorming", draw);
    auto* sl = new QFormLayout(grpSteps);
    sl->addRow("Intervallen per staaf", edtDrawSteps = NumEdit(grpSteps, AsInt, 10, 100));
    sl->addRow("Vergrotingsfactor vervorming", edtEnlarge = NumEdit(grpSteps, AsInt, 1, 1000));
    dl->addWidget(grpSteps, 5, 1, 4, 1);
    pgcSetup->addTab(draw, "Tekeninstellingen");

    // Kleuren
    auto* colors = new QWidget;
    auto* cl = new QHBoxLayout(colors);
    lstColors = new QListWidget(colors);
    // Row r shows and edits ganColor[r + 1], so the 13 rows cover elements 1 to 13. Inserting a
    // text shifts the colours of the rows after it.
    lstColors->addItems({"Tekening staven", "Tekening knopen", "Tekening opleggingen", "Tekening voorg. verpl.",
                         "Tekening krachten op knopen", "Tekening krachten op staven", "Tekening momentenlijn",
                         "Tekening dwarskrachtenlijn", "Tekening normaalkrachtenlijn", "Tekening vervorming",
                         "Tekening achtergrond", "Tekening raster", "Tabel niet bewerkbare teksten"});
    auto* grpColor = new QGroupBox("Actuele kleur instellingen", colors);
    auto* cg = new QVBoxLayout(grpColor);
    pnlColor = new QFrame(grpColor);
    // Without this the frame would not paint the Window colour that ShowColor puts in its palette.
    pnlColor->setAutoFillBackground(true);
    pnlColor->setMinimumSize(60, 40);
    btnColor = new QPushButton("&Kies kleur", grpColor);
    cg->addWidget(pnlColor);
    cg->addWidget(btnColor);
    cl->addWidget(lstColors, 1);
    cl->addWidget(grpColor);
    pgcSetup->addTab(colors, "Kleuren");
    connect(lstColors, &QListWidget::currentRowChanged, this, [this] { ShowColor(); });
    connect(lstColors, &QListWidget::itemDoubleClicked, this, [this] { ColorClick(); });
    connect(btnColor, &QPushButton::clicked, this, [this] { ColorClick(); });

    // Lettertypes
    auto* fonts = new QWidget;
    auto* ftl = new QGridLayout(fonts);
    lstFonts = new QListWidget(fonts);
    // Row r belongs to gaFont[r + 1], so the ten rows cover elements 1 to 10.
    lstFonts->addItems({"Meldingen scherm", "Productondersteuning scherm", "Teksten in afdrukkader",
                        "Teksten bij tekeningen", "Staafoverzicht gegevens", "Kopteksten", "Voetteksten",
                        "Tabel titels", "Tabelkoppen", "Tabelinhoud"});
    auto* grpSample = new QGroupBox("Voorbeeld", fonts);
    lblSample = new QLabel("Voorbeeld tekst", grpSample);
    (new QVBoxLayout(grpSample))->addWidget(lblSample);
    auto* grpFont = new QGroupBox("Actuele font instellingen", fonts);
    auto* ff = new QFormLayout(grpFont);
    ff->addRow("Naam:", lblFontName = new QLabel(grpFont));
    ff->addRow("Stijl:", lblFontStyle = new QLabel(grpFont));
    ff->addRow("Grootte:", lblFontSize = new QLabel(grpFont));
    btnFont = new QPushButton("&Kies Lettertype", fonts);
    ftl->addWidget(lstFonts, 0, 0, 3, 1);
    ftl->addWidget(grpSample, 0, 1);
    ftl->addWidget(grpFont, 1, 1);
    ftl->addWidget(btnFont, 2, 1);
    pgcSetup->addTab(fonts, "Lettertypes");
    connect(lstFonts, &QListWidget::currentRowChanged, this, [this] { ShowFont(); });
    connect(lstFonts, &QListWidget::itemDoubleClicked, this, [this] { FontClick(); });
    connect(btnFont, &QPushButton::clicked, this, [this] { FontClick(); });

    // Afdruk selectie
    auto* print = new QWidget;
    auto* prl = new QHBoxLayout(print);
    auto* grpIn = new QGroupBox("Invoer", print);
    auto* grpOut = new QGroupBox("Uitvoer", print);
    auto* inl = new QVBoxLayout(grpIn);
    auto* outl = new QVBoxLayout(grpOut);
    const char* prints[16] = {"Titel pagina", "Inhoudsopgave", "Knoopcoördinaten", "Staafgegevens",
                              "Profielgegevens", "Opleggingen", "Voorgeschreven verplaatsingen", "Knoopbelastingen",
                              "Staafbelastingen", "Belasting combinaties", "Staafkrachten in lokaal assenstelsel",
                              "Staafkrachten in globaal assenstelsel", "Maximale/minimale momenten", "Oplegreacties",
                              "Krachten bij voorgeschreven verplaatsingen", "Verplaatsingen"};
    // The box index is also the index in gabPrintSelectDefault. Only the grouping depends on the
    // value 10: boxes 0 to 9 are input, 10 to 15 output.
    for (int i = 0; i < 16; ++i) {
        QGroupBox* g = i < 10 ? grpIn : grpOut;
        chkPrint[i] = new QCheckBox(QString::fromUtf8(prints[i]), g);
        (i < 10 ? inl : outl)->addWidget(chkPrint[i]);
    }
    prl->addWidget(grpIn);
    prl->addWidget(grpOut);
    pgcSetup->addTab(print, "Afdruk selectie");

    // Bedrijfsgegevens: the user's company in the title block and the problem report
    tsCompany = new QWidget;
    auto* col = new QVBoxLayout(tsCompany);
    auto* grpCompany = new QGroupBox("Gebruikers gegevens", tsCompany);
    auto* cf = new QFormLayout(grpCompany);
    const char* company[8] = {"Bedrijfsnummer:", "Bedrijfsnaam:", "Contactpersoon:", "Adres:",
                              "Postcode:",       "Plaats:",       "Land:",           "Telefoon:"};
    for (int i = 0; i < 8; ++i) {
        edtCompany[i] = new QLineEdit(grpCompany);
        // This limit counts UTF-16 units, while the text is stored as UTF-8, where a letter such
        // as é takes two bytes. A text that fits here can therefore be longer in bytes; OKClick
        // passes the fields through OswUserCompanyCut as well.
        edtCompany[i]->setMaxLength(i == 0 ? kUserCompanyNumberLength
                                           : i == 1 ? kUserCompanyNameLength : kUserCompanyTextLength);
        cf->addRow(company[i], edtCompany[i]);
    }
    col->addWidget(grpCompany);
    col->addStretch();
    pgcSetup->addTab(tsCompany, "Bedrijfsgegevens");

    // Rechten
    tsRights = new QWidget;
    auto* rl = new QVBoxLayout(tsRights);
    auto* grpRights = new QGroupBox("Gebruikersrechten", tsRights);
    auto* rg = new QVBoxLayout(grpRights);
    const char* rights[9] = {"P&rinten", "&Opslaan constructies", "&Exporteren", "Programma &instellingen wijzigen",
                             "Programma &standaard instellingen wijzigen", "&Materialenbestand wijzigen",
                             "&Profielenbestand wijzigen", "Standaard &belastingen bestand wijzigen",
                             "&Verzenden E-Mail"};
    for (int i = 0; i < 9; ++i) {
        rg->addWidget(chkRights[i] = new QCheckBox(rights[i], grpRights));
        // toggled also fires when code changes a box, so filling the page in FormShow reaches
        // RightsClick too; FFilling stops it there.
        connect(chkRights[i], &QCheckBox::toggled, this, [this] { RightsClick(); });
    }
    rl->addWidget(grpRights);
    pgcSetup->addTab(tsRights, "Rechten");

    pgcSetup->setCurrentIndex(0);
    // Drops connections from the two buttons to this dialog made before this point, so that a
    // click runs only the handlers connected below. It must come before those connects, as it
    // would remove them too.
    disconnect(btnOK, nullptr, this, nullptr);
    disconnect(btnCancel, nullptr, this, nullptr);
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Each style adds a word with a trailing space: bold and italic give "Dik Schuin ". A plain font
// gives an empty text.
QString TfrmSetup::FontStyleText(const TOswFont& f)
{
    QString s;
    if (f.Bold)
        s += "Dik ";
    if (f.Italic)
        s += "Schuin ";
    if (f.Underline)
        s += "Onderstreept ";
    if (f.StrikeOut)
        s += "Doorgestreept ";
    return s;
}

void TfrmSetup::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    FormShow();
}

// Loads the drawing flags into their boxes, for FormShow and again for CancelRestore. One box
// stands for elements 1 to 3 of gabLegendDiagram; element 1 is enough to read, since OKClick
// writes all three alike.
void TfrmSetup::FillDrawChecks()
{
    const bool flags[8] = {gbDrawYReversed,   gbDrawNodeNrs,  gbDrawMemberNrs,   gbDrawNodeLoads,
                           gbDrawMemberLoads, gbDrawSupports, gbDrawPrescDisps, gbDrawMemberOrientation};
    for (int i = 0; i < 8; ++i)
        chkDraw[i]->setChecked(flags[i]);
    chkLegendDiagram->setChecked(gabLegendDiagram[1]);
}

// Loads every page from the globals and takes the snapshots that CancelRestore needs. The
// snapshots must be taken before the user can change anything, because several handlers write to
// the globals directly.
void TfrmSetup::FormShow()
{
    const double f = gUnits.GetUnitFactor(kLength);
    for (int i = 0; i < 6; ++i) {
        // Limits are scaled like the values. With a length factor of 1000, the grid interval may
        // run from 0.1 to 1000000 as shown, which is 0.0001 to 1000 as stored.
        edtWorld[i]->SetMinValue(i < 4 ? -1e100 * f : 1e-4 * f);
        edtWorld[i]->SetMaxValue(i < 4 ? 1e100 * f : 1000 * f);
        lblWorldUnit[i]->setText(QString::fromStdString(gUnits.GetUnitNameBraced(kLength)));
    }
    lblEModUnit->setText(QString::fromStdString(gUnits.GetUnitNameBraced(kEMod)));
    lblSMUnit->setText(QString::fromStdString(gUnits.GetUnitNameBraced(kSpecificMass)));
    btnProfile->setEnabled(frmSelectStandardProfile != nullptr);
    btnMaterial->setEnabled(frmSelectMaterial != nullptr);

    // Keeps RightsClick quiet during filling. Otherwise the first box to change would rebuild
    // gUserRights from boxes that are only partly filled and apply that result.
    FFilling = true;
    lstFonts->setCurrentRow(0);
    lstColors->setCurrentRow(0);
    // Called explicitly because currentRowChanged stays silent when row 0 was already current, as
    // can happen at a second showing, while the colour may differ by then.
    ShowColor();

    // Outside super user mode the page is hidden, but its boxes are still filled below.
    pgcSetup->setTabVisible(pgcSetup->indexOf(tsRights), gbSuperUserMode);
    FRights = gUserRights;
    for (int i = 0; i < 9; ++i)
        chkRights[i]->setChecked(HasUserRight(FRights, TUserRight(kRightBits[i])));

    // The folder snapshots serve twice: CancelRestore puts them back, and an invalid typed folder
    // falls back to them.
    FDataDirectory = gsDataDirectory;
    FBasisDirectory = gsBasisDirectory;
    edtDataDirectory->setText(QString::fromStdString(gsDataDirectory));
    edtBasisDirectory->setText(QString::fromStdString(gsBasisDirectory));
    FColors = ganColor;
    FFonts = gaFont;
    ShowFont();

    chkLoadLastProject->setChecked(gbLoadLastProject);
    edtAnalysisSteps->setText(QString::number(gnMemberAnalysisSteps));
    edtProfile->setText(QString::fromStdString(gsDefaultProfile));
    edtMaterialName->setText(QString::fromStdString(gsDefaultMaterialName));
    // The globals hold values without the display factor. OKClick divides by the same factors, so
    // it must use those in force now.
    edtMaterialEMod->setText(OswNumText(gdDefaultMaterialEMod * gUnits.GetUnitFactor(kEMod), 'E', 11));
    edtMaterialSM->setText(OswNumText(gdDefaultMaterialSpecificMass * gUnits.GetUnitFactor(kSpecificMass), 'f', 0));
    for (int i = 0; i < 6; ++i)
        chkEditOnPlace[i]->setChecked(gabGInputEditOnPlace[kEditOnPlaceKinds[i]]);
    chkAutoNode->setChecked(gbGInputAutoNode);
    chkMemberPutDrag->setChecked(gbGInputMemberPutDrag);
    chkConfirmMultiDelete->setChecked(gbGInputConfirmMultiDelete);
    chkShowHints->setChecked(gbShowHints);
    FillDrawChecks();
    const double world[6] = {gdDrawLimitsX1, gdDrawLimitsX2, gdDrawLimitsY1, gdDrawLimitsY2, gdGridXStep, gdGridYStep};
    for (int i = 0; i < 6; ++i)
        edtWorld[i]->setText(OswNumText(world[i] * f, 'f', 4));
    edtDrawSteps->setText(QString::number(gnDrawStepsPerMember));
    edtEnlarge->setText(QString::number(gnDrawEnlargeDeformation));
    for (int i = 0; i < 16; ++i)
        chkPrint[i]->setChecked(gabPrintSelectDefault[i]);
    for (int i = 0; i < 8; ++i)
        edtCompany[i]->setText(QString::fromStdString(gUserCompany.*kCompanyFields[i]));
    // A working copy: UnitsClick changes only FUnits and gUnits stays as it is until OK. Cancel
    // therefore has no units to restore.
    FUnits.Assign(gUnits);
    FFilling = false;
}

// Rebuilds the rights from zero out of all nine boxes and applies them at once, so their effect
// can be seen while the dialog is open. FRights keeps the old set for cancelling.
void TfrmSetup::RightsClick()
{
    if (FFilling)
        return;
    TUserRights r = 0;
    for (int i = 0; i < 9; ++i)
        r = WithUserRight(r, TUserRight(kRightBits[i]), chkRights[i]->isChecked());
    gUserRights = r;
    if (ApplyUserRights)
        ApplyUserRights();
}

// Paints the sample in the colour of the current row. The row is -1 when nothing is selected,
// which would otherwise read element 0.
void TfrmSetup::ShowColor()
{
    const int row = lstColors->currentRow();
    if (row < 0)
        return;
    QPalette p = pnlColor->palette();
    p.setColor(QPalette::Window, OswQColor(ganColor[row + 1]));
    pnlColor->setPalette(p);
}

// Lets the chooser work on a copy and stores it only after a confirmed choice. The global changes
// at once, before OK; FColors allows the way back.
void TfrmSetup::ColorClick()
{
    const int row = lstColors->currentRow();
    if (row < 0)
        return;
    TColor c = ganColor[row + 1];
    if (ChooseColor && ChooseColor(this, c)) {
        ganColor[row + 1] = c;
        ShowColor();
    }
}

// Shows the name, style, size and a sample of the current row's font, read from the global array,
// so FontClick must store its choice before calling this.
void TfrmSetup::ShowFont()
{
    const int row = lstFonts->currentRow();
    if (row < 0)
        return;
    const TOswFont& f = gaFont[row + 1];
    lblSample->setFont(OswQFont(f));
    lblFontName->setText(QString::fromStdString(f.Name));
    lblFontStyle->setText(FontStyleText(f));
    lblFontSize->setText(QString::number(f.Size));
}

// Works like ColorClick: a copy goes to the chooser, and a confirmed font is in gaFont before OK,
// with FFonts as the way back.
void TfrmSetup::FontClick()
{
    const int row = lstFonts->currentRow();
    if (row < 0)
        return;
    TOswFont f = gaFont[row + 1];
    if (ChooseFont && ChooseFont(this, f)) {
        gaFont[row + 1] = f;
        ShowFont();
    }
}

void TfrmSetup::DataDirectoryExit()
{
    const std::string d = edtDataDirectory->text().toStdString();
    if (DirExists(d)) {
        gsDataDirectory = d;
    } else {
        // Falls back to the folder at opening, not to the last valid one. Opened with A, then
        // changed to B, a typed folder that does not exist brings back A.
        gsDataDirectory = FDataDirectory;
        edtDataDirectory->setText(QString::fromStdString(FDataDirectory));
    }
}

// Serves the edit, the browse button and OKClick. A text equal to the current folder apart from
// case changes nothing; a folder that does not exist gives the one at opening. The edit is then
// rewritten to show what was really stored.
void TfrmSetup::ChangeBasisDirectory(const QString& text)
{
    if (text.compare(QString::fromStdString(gsBasisDirectory), Qt::CaseInsensitive) == 0)
        return;
    const std::string d = text.toStdString();
    gsBasisDirectory = DirExists(d) ? d : FBasisDirectory;
    edtBasisDirectory->setText(QString::fromStdString(gsBasisDirectory));
}

void TfrmSetup::UnitsClick()
{
    // SetupUnits goes before the shared units window when it is set; with neither there is nothing
    // to open.
    TfrmSetupUnits* dlg = SetupUnits != nullptr ? SetupUnits : frmSetupUnits;
    if (dlg == nullptr)
        return;
    // Passes FUnits and not gUnits, so reopening the units window before OK shows the choices
    // already made there.
    dlg->SetUnits(FUnits);
    if (dlg->exec() == mrOk)
        FUnits.Assign(dlg->GetUnits());
}

// Changes only the edit; gsDefaultProfile follows in OKClick, so cancelling needs no restore for
// it.
void TfrmSetup::ProfileClick()
{
    TfrmSelectStandardProfile* picker = frmSelectStandardProfile;
    if (picker == nullptr)
        return;
    picker->SetProfileName(edtProfile->text());
    if (picker->exec() == mrOk)
        edtProfile->setText(picker->ProfileName());
}

// Uses the factors of gUnits, which still match the unit labels and edits even if other units have
// been chosen in FUnits meanwhile.
void TfrmSetup::MaterialClick()
{
    OswPickMaterial(edtMaterialName, edtMaterialEMod, edtMaterialSM, gUnits.GetUnitFactor(kEMod),
                    gUnits.GetUnitFactor(kSpecificMass));
}

// Stores what the pages still hold. The order matters around the units: every text shown in a unit
// must be converted with the old factors, although gUnits is replaced halfway.
void TfrmSetup::OKClick()
{
    // Checks both folder edits again, since their text may hold a path that was set by code or not
    // yet accepted.
    DataDirectoryExit();
    ChangeBasisDirectory(edtBasisDirectory->text());
    bool* flags[8] = {&gbDrawYReversed,   &gbDrawNodeNrs,  &gbDrawMemberNrs,   &gbDrawNodeLoads,
                      &gbDrawMemberLoads, &gbDrawSupports, &gbDrawPrescDisps, &gbDrawMemberOrientation};
    for (int i = 0; i < 8; ++i)
        *flags[i] = chkDraw[i]->isChecked();
    for (int i = 1; i <= 3; ++i)
        gabLegendDiagram[i] = chkLegendDiagram->isChecked();
    gbShowHints = chkShowHints->isChecked();

    double f = gUnits.GetUnitFactor(kLength);
    // A factor of zero would make the division below fail to give usable numbers, so the values
    // are then taken as they stand.
    if (f == 0.0)
        f = 1.0;
    double v[6];
    // Limits are scaled as in FormShow and the result is divided back: with a factor of 1000 the
    // text 2500 becomes 2.5. Indexes 0 to 3 are the world limits, 4 and 5 the grid intervals.
    for (int i = 0; i < 6; ++i)
        v[i] = VekStrToFloat(edtWorld[i]->text().toStdString(), i < 4 ? -1e100 * f : 1e-4 * f,
                             i < 4 ? 1e100 * f : 1000 * f) / f;
    // Runs on the converted values and before any of them reaches the globals.
    OswValidateWorldSettings(v[0], v[1], v[2], v[3], v[4], v[5]);
    gdDrawLimitsX1 = v[0];
    gdDrawLimitsX2 = v[1];
    gdDrawLimitsY1 = v[2];
    gdDrawLimitsY2 = v[3];
    gdGridXStep = v[4];
    gdGridYStep = v[5];
    gnDrawStepsPerMember = VekStrToInt(edtDrawSteps->text().toStdString(), 10, 100);
    gnMemberAnalysisSteps = VekStrToInt(edtAnalysisSteps->text().toStdString(), 10, 100);
    gnDrawEnlargeDeformation = VekStrToInt(edtEnlarge->text().toStdString(), 1, 1000);
    // The material edits show their values in the units of the dialog's opening: read them so.
    const double fe = gUnits.GetUnitFactor(kEMod);
    const double fm = gUnits.GetUnitFactor(kSpecificMass);
    // Must follow the reading of f, fe and fm. Suppose the old factor is 0.001 and the new one 1:
    // the text 210 means 210000, but dividing by the new factor would store 210.
    gUnits.Assign(FUnits);

    for (int i = 0; i < 6; ++i)
        gabGInputEditOnPlace[kEditOnPlaceKinds[i]] = chkEditOnPlace[i]->isChecked();
    gbGInputAutoNode = chkAutoNode->isChecked();
    gbLoadLastProject = chkLoadLastProject->isChecked();
    gbGInputMemberPutDrag = chkMemberPutDrag->isChecked();
    gbGInputConfirmMultiDelete = chkConfirmMultiDelete->isChecked();
    gsDefaultProfile = edtProfile->text().toStdString();
    gsDefaultMaterialName = oswtext::Cut(edtMaterialName->text().toStdString(), 80);
    gdDefaultMaterialEMod = VekStrToFloat(edtMaterialEMod->text().toStdString(), 1e-30, 1e30) / (fe != 0 ? fe : 1);
    gdDefaultMaterialSpecificMass =
        VekStrToFloat(edtMaterialSM->text().toStdString(), 1e-99, 1e30) / (fm != 0 ? fm : 1);
    for (int i = 0; i < 16; ++i)
        gabPrintSelectDefault[i] = chkPrint[i]->isChecked();
    TOswUserCompany company;
    for (int i = 0; i < 8; ++i)
        company.*kCompanyFields[i] = edtCompany[i]->text().toStdString();
    // Cut before comparing, so that the comparison and the stored value use the same form and an
    // unchanged company does not refresh the title block.
    company = OswUserCompanyCut(company);
    if (company != gUserCompany) {
        gUserCompany = company;
        OswFrameLegendCompany();  // the open project's title block shows the new company
    }
    // Called last, so that the settings are in place when the inherited OK handling runs; the
    // button itself now leads only to OKClick.
    btnOKClick();
}

// Puts back just the settings that are written while the dialog is open. The rights must be back
// in gUserRights before ApplyUserRights runs. The drawing boxes are reloaded from flags that only
// OKClick changes here.
void TfrmSetup::CancelRestore()
{
    gUserRights = FRights;
    gsDataDirectory = FDataDirectory;
    gsBasisDirectory = FBasisDirectory;
    ganColor = FColors;
    gaFont = FFonts;
    if (ApplyUserRights)
        ApplyUserRights();
    FillDrawChecks();
}

// Restoring here and not in the button's handler also covers Escape, which a QDialog turns into
// reject().
void TfrmSetup::reject()
{
    CancelRestore();
    TfrmDialog::reject();
}
