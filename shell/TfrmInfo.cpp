// Project properties dialog.
#include "shell/TfrmInfo.h"

#include "library/base/KvNumFormat.h"
#include "library/base/KvWin1252.h"
#include "library/base/VekLib.h"
#include "library/gui/OswLib.h"
#include "library/gui/VekLibGui.h"
#include "library/gui/TVekNumEdit.h"
#include "model/OswDate.h"
#include "model/OswText.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "shell/OswMaterialPick.h"
#include "shell/OswQtStyle.h"
#include "tables/dialogs/TfrmSelectMaterial.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>

// Shows and edits the properties of a project: default material, descriptive texts, drawing
// settings and a read-only summary. FormShow copies the model's specification into FProbSpec and
// fills the controls in display units; OKClick checks the texts, writes the controls back into
// FProbSpec and hands it to the model in internal units. Until then edits live in the controls
// alone, including those made by the defaults and material buttons. Both directions use the same
// unit factors, so a change to one conversion needs the matching change in the other.
TSingleInstance<TfrmInfo> frmInfo;

namespace {

// This and the next two constants are quantity indexes for GetUnitFactor and GetUnitNameBraced. A
// factor turns an internal value into the displayed one by multiplication.
constexpr int kLength = 1;
constexpr int kEMod = 6;
constexpr int kSpecificMass = 29;
// Used twice: as the typing limit of the line edits and again as the cut length when OKClick
// stores their text.
constexpr int kTextLength = 80;
// The limit is applied after the line breaks have become two characters each, so every line of the
// comment uses up two extra.
constexpr int kCommentChars = 1000;

double Read(const TVekNumEdit* e, double min, double max)
{
    return VekStrToFloat(e->text().toStdString(), min, max);
}

TVekNumEdit* NumEdit(QWidget* parent, TValueTypeSet type)
{
    auto* e = new TVekNumEdit(parent);
    e->SetValueType(type);
    return e;
}

// The format must take exactly two strings. Output longer than 511 characters is cut off by
// snprintf, which still terminates the buffer.
std::string Fmt(const char* fmt, const std::string& a, const std::string& b)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, a.c_str(), b.c_str());
    return buf;
}

}  // namespace

// Turns memo text into the stored form, in which each line, the last included, ends in "\r\n":
// "a\nb" becomes "a\r\nb\r\n" and an empty memo becomes a single "\r\n". FormShow reverses this by
// dropping one final line break, so text that fits survives a round trip unchanged.
std::string OswInfoComment(const std::string& memoText, int maxChars)
{
    std::string joined;
    std::size_t start = 0;
    while (start <= memoText.size()) {
        std::size_t end = memoText.find('\n', start);
        if (end == std::string::npos)
            end = memoText.size();
        std::string line = memoText.substr(start, end - start);
        // Text that already has "\r\n" breaks loses its "\r" here, as the full break is added
        // again below.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        joined += line;
        joined += "\r\n";
        start = end + 1;
        if (end == memoText.size())
            break;
    }
    std::string cut = oswtext::Cut(joined, maxChars);
    if (!cut.empty() && cut.back() == '\r')
        cut.pop_back();  // never half a line break
    return cut;
}

TfrmInfo::TfrmInfo(QWidget* parent)
    : TfrmDialog(parent)
{
    setObjectName("frmInfo");
    setWindowTitle("Constructie eigenschappen");
    SetHelpContext(132);

    auto* lay = new QVBoxLayout(pnlMain);
    pgcInfo = new QTabWidget(pnlMain);
    lay->addWidget(pgcInfo);
    tsAlgemeen = new QWidget;
    tsInformatie = new QWidget;
    tsTekeninstellingen = new QWidget;
    tsSamenvatting = new QWidget;
    pgcInfo->addTab(tsAlgemeen, "Algemeen");
    pgcInfo->addTab(tsInformatie, "Informatie");
    pgcInfo->addTab(tsTekeninstellingen, "Tekeninstellingen");
    pgcInfo->addTab(tsSamenvatting, "Samenvatting");

    // Algemeen
    auto* grp = new QGroupBox("Standaard staaf eigenschappen", tsAlgemeen);
    (new QVBoxLayout(tsAlgemeen))->addWidget(grp);
    auto* g = new QGridLayout(grp);
    btnSelectMaterial = new QPushButton("&Kies materiaal", grp);
    // The helper creates the material rows around the given button and returns the widgets, which
    // are kept in members because FormShow, OKClick and the material button need them.
    const TOswMaterialFields material = OswAddMaterialRows(g, 0, btnSelectMaterial);
    edtMaterialName = material.name;
    edtMaterialEMod = material.eMod;
    edtMaterialSM = material.mass;
    lblEModUnit = material.eModUnit;
    lblSMUnit = material.massUnit;

    // Informatie
    auto* f = new QFormLayout(tsInformatie);
    auto text = [this](int max) {
        auto* e = new QLineEdit(tsInformatie);
        e->setMaxLength(max);
        return e;
    };
    edtProject = text(kTextLength);
    edtOnderdeel = text(kTextLength);
    edtUserCreated = text(kTextLength);
    edtCreated = text(100);
    edtUserChanged = text(kTextLength);
    edtChanged = text(100);
    edtRevision = text(kTextLength);
    // The dates are for display only: OKClick does not read these two fields, so the values held
    // in FProbSpec are passed on as they were.
    for (QLineEdit* d : {edtCreated, edtChanged}) {
        d->setReadOnly(true);
        d->setEnabled(false);
    }
    memComment = new QPlainTextEdit(tsInformatie);
    memComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    f->addRow("Project naam:", edtProject);
    f->addRow("Onderdeel:", edtOnderdeel);
    f->addRow("Gemaakt door:", edtUserCreated);
    f->addRow("Aanmaakdatum:", edtCreated);
    f->addRow("Laatst gewijzigd door:", edtUserChanged);
    f->addRow("Datum laatste wijziging:", edtChanged);
    f->addRow("Revisie:", edtRevision);
    f->addRow("Opmerkingen:", memComment);

    // Tekeninstellingen
    auto* t = new QGridLayout(tsTekeninstellingen);
    const char* flags[8] = {"Teken Y-as omhoog",      "Teken knoopnummers",      "Teken staafnummers",
                            "Teken knoopbelastingen", "Teken staafbelastingen",  "Teken opleggingen",
                            "Teken voorgeschreven verplaatsingen", "Teken staafrichting"};
    // The position in this list is the link between a check box and its setting. The arrays in
    // FormShow and OKClick use the same order, so an added or moved label must be changed there
    // too.
    for (int i = 0; i < 8; ++i) {
        chkDraw[i] = new QCheckBox(flags[i], tsTekeninstellingen);
        t->addWidget(chkDraw[i], i, 0);
    }
    auto* world = grpWorld = new QGroupBox("Wereld", tsTekeninstellingen);
    auto* w = new QGridLayout(world);
    // Holds the addresses of the member pointers, so that the loop can create each edit box and
    // store it in its member.
    TVekNumEdit** edits[6] = {&edtX1, &edtX2, &edtY1, &edtY2, &edtGridX, &edtGridY};
    const char* labels[6] = {"X1", "X2", "Y1", "Y2", "Raster X interval", "Raster Y interval"};
    for (int i = 0; i < 6; ++i) {
        *edits[i] = NumEdit(world, AsFixed);
        (*edits[i])->SetMaxDigit(4);
        lblWorldUnit[i] = new QLabel(world);
        w->addWidget(new QLabel(labels[i], world), i, 0);
        w->addWidget(*edits[i], i, 1);
        w->addWidget(lblWorldUnit[i], i, 2);
    }
    // "&Standaard instellingen", 160 by 24, stands 30 pixels above the group, at its left: the
    // first row is the button's height and the rows stand 6 pixels apart.
    btnDefaults = new QPushButton("&Standaard instellingen", tsTekeninstellingen);
    btnDefaults->setMinimumWidth(160);
    btnDefaults->setFixedHeight(24);
    btnDefaults->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    t->setVerticalSpacing(30 - 24);
    t->addWidget(btnDefaults, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    // The group spans rows 1 to 7 of the second column, next to the last seven check boxes, while
    // the button shares row 0 with the first. Row 8 holds no widget and can therefore take the
    // spare height.
    t->addWidget(world, 1, 1, 7, 1);
    t->setRowMinimumHeight(0, 24);
    t->setRowStretch(8, 1);  // spare height below the rows
    connect(btnDefaults, &QPushButton::clicked, this, [this] { btnDefaultsClick(); });
    connect(btnSelectMaterial, &QPushButton::clicked, this, [this] { btnSelectMaterialClick(); });

    // Samenvatting
    memSummary = new QPlainTextEdit(tsSamenvatting);
    memSummary->setReadOnly(true);
    (new QVBoxLayout(tsSamenvatting))->addWidget(memSummary);

    // Chosen once, at construction. FormShow does not touch the current tab, so the dialog comes
    // back on the tab that was last in use.
    pgcInfo->setCurrentWidget(tsTekeninstellingen);
    // Removes the existing connections from the OK button to this dialog before the new one is
    // made; otherwise an earlier handler could also run when OKClick refuses a text and wants the
    // dialog to stay open.
    disconnect(btnOK, nullptr, this, nullptr);
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
}

TConstruction* TfrmInfo::Model() const
{
    return mpConstruction != nullptr ? mpConstruction : gpConstruction;
}

void TfrmInfo::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    FormShow();
}

// Builds the summary from the model and not from the controls, so edits that have not been
// confirmed do not show up in it. An empty Onderdeel leaves out its line.
QString TfrmInfo::SummaryText(const TConstruction& c)
{
    const TProbSpec& p = c.GetProbSpec();
    std::string s = Fmt("%15s : %s", "Bestandsnaam", c.CGetFileName()) + "\n";
    s += Fmt("%15s : %s", "Project", p.sProject) + "\n";
    if (!p.sOnderdeel.empty())
        s += Fmt("%15s : %s", "Onderdeel", p.sOnderdeel) + "\n";
    s += "\nConstructie specificatie\n";
    const std::pair<int, const char*> counts[] = {
        {p.nNumNodes, " Knopen"},
        {p.nNumMembers, " Staven"},
        {p.nNumSections, " Profielen"},
        {p.nNumSupports, " Opleggingen"},
        {p.nNumPrescDisps, " Voorgeschreven verplaatsingen"},
        {p.nNumLoadCases, " Belastinggevallen"},
        {p.nNumLoadCombinations, " Belastingcombinaties"},
        {p.nNumNodeLoads, " Knoopbelastingen"},
        {p.nNumMemberLoads, " Staafbelastingen"},
    };
    for (const auto& [n, text] : counts) {
        char buf[128];
        // The labels begin with a space of their own, so 12 nodes print as "  12  Knopen", with
        // the numbers right-aligned in four positions.
        std::snprintf(buf, sizeof buf, "%4d %s\n", n, text);
        s += buf;
    }
    s += "\nStandaard materiaal: " + c.GetDefaultMaterialName() + "\n";
    s += "E-Modulus: " + FormatExpo(c.GetDefaultMaterialEMod() * c.GetUnitFactor(kEMod), 8, 2) + " " +
         c.GetUnitNameBraced(kEMod) + "\n";
    s += "Soortelijke massa: " +
         FloatToStrF(c.GetDefaultMaterialSpecificMass() * c.GetUnitFactor(kSpecificMass), TFloatFormat::Fixed, 8, 0) +
         " " + c.GetUnitNameBraced(kSpecificMass);
    return QString::fromStdString(s);
}

void TfrmInfo::FormShow()
{
    TConstruction* c = Model();
    // Without a model there is nothing to convert or show, and the controls keep their present
    // contents.
    if (c == nullptr)
        return;
    // The limits are fixed in internal units and scaled to the displayed one: with a factor of
    // 1000, the grid step may run from 0.1 to 1000000. OKClick repeats the same bounds when it
    // reads the fields.
    const double fl = c->GetUnitFactor(kLength);
    for (TVekNumEdit* e : {edtX1, edtX2, edtY1, edtY2}) {
        e->SetMinValue(-1e100 * fl);
        e->SetMaxValue(1e100 * fl);
    }
    for (TVekNumEdit* e : {edtGridX, edtGridY}) {
        e->SetMinValue(1e-4 * fl);
        e->SetMaxValue(1000 * fl);
    }
    for (QLabel* l : lblWorldUnit)
        l->setText(QString::fromStdString(c->GetUnitNameBraced(kLength)));
    lblEModUnit->setText(QString::fromStdString(c->GetUnitNameBraced(kEMod)));
    lblSMUnit->setText(QString::fromStdString(c->GetUnitNameBraced(kSpecificMass)));
    // The button is usable only when the material selection dialog exists.
    btnSelectMaterial->setEnabled(frmSelectMaterial != nullptr);

    // Takes the whole specification, not just the parts with a control. OKClick changes this same
    // copy and returns it, which is how values that cannot be edited here are preserved.
    c->CGetProbSpec(FProbSpec);
    const TProbSpec& p = FProbSpec;
    edtProject->setText(QString::fromStdString(p.sProject));
    edtOnderdeel->setText(QString::fromStdString(p.sOnderdeel));
    edtUserCreated->setText(QString::fromStdString(p.sUserCreated));
    edtUserChanged->setText(QString::fromStdString(p.sUserChanged));
    edtRevision->setText(QString::fromStdString(p.sRevision));
    // A date of 0.0 counts as not set and is shown as an empty field.
    auto date = [](double dt) {
        return dt == 0.0 ? QString() : QString::fromStdString(oswdate::FormatDateTime(gsDateTimeFormat, dt));
    };
    edtCreated->setText(date(p.dtCreated));
    edtChanged->setText(date(p.dtChanged));
    // Undoes OswInfoComment: breaks become single "\n" characters and the one that closes the last
    // line is removed. Without the chop, each OK would add an empty line to the comment.
    QString comment = QString::fromStdString(p.pcComment);
    comment.replace("\r\n", "\n");
    if (comment.endsWith('\n'))
        comment.chop(1);
    memComment->setPlainText(comment);

    const bool flags[8] = {p.bDrawYAxisUp,     p.bDrawNodeNrs,  p.bDrawMemberNrs,   p.bDrawNodeLoads,
                           p.bDrawMemberLoads, p.bDrawSupports, p.bDrawPrescDisps, p.bDrawMemberOrientation};
    for (int i = 0; i < 8; ++i)
        chkDraw[i]->setChecked(flags[i]);
    // The four decimals match the SetMaxDigit(4) given to these edit boxes in the constructor.
    edtX1->setText(OswNumText(p.dGInputLimitX1 * fl, 'f', 4));
    edtX2->setText(OswNumText(p.dGInputLimitX2 * fl, 'f', 4));
    edtY1->setText(OswNumText(p.dGInputLimitY1 * fl, 'f', 4));
    edtY2->setText(OswNumText(p.dGInputLimitY2 * fl, 'f', 4));
    edtGridX->setText(OswNumText(p.dGridXStep * fl, 'f', 4));
    edtGridY->setText(OswNumText(p.dGridYStep * fl, 'f', 4));

    edtMaterialName->setText(QString::fromStdString(c->GetDefaultMaterialName()));
    edtMaterialEMod->setText(OswNumText(c->GetDefaultMaterialEMod() * c->GetUnitFactor(kEMod), 'E', 11));
    edtMaterialSM->setText(OswNumText(c->GetDefaultMaterialSpecificMass() * c->GetUnitFactor(kSpecificMass), 'f', 0));
    memSummary->setFont(OswSettingsFont(1));
    memSummary->setPlainText(SummaryText(*c));
}

// Fills the drawing controls from the program-wide defaults and leaves the texts and the material
// alone. The model does not change until OK is pressed. Without a model the lengths are shown with
// factor 1.
void TfrmInfo::btnDefaultsClick()
{
    const bool flags[8] = {gbDrawYReversed,   gbDrawNodeNrs,  gbDrawMemberNrs,   gbDrawNodeLoads,
                           gbDrawMemberLoads, gbDrawSupports, gbDrawPrescDisps, gbDrawMemberOrientation};
    for (int i = 0; i < 8; ++i)
        chkDraw[i]->setChecked(flags[i]);
    const TConstruction* c = Model();
    const double fl = c != nullptr ? c->GetUnitFactor(kLength) : 1.0;
    edtX1->setText(OswNumText(gdDrawLimitsX1 * fl, 'f', 2));
    edtX2->setText(OswNumText(gdDrawLimitsX2 * fl, 'f', 2));
    edtY1->setText(OswNumText(gdDrawLimitsY1 * fl, 'f', 2));
    edtY2->setText(OswNumText(gdDrawLimitsY2 * fl, 'f', 2));
    edtGridX->setText(OswNumText(gdGridXStep * fl, 'f', 2));
    edtGridY->setText(OswNumText(gdGridYStep * fl, 'f', 2));
}

void TfrmInfo::btnSelectMaterialClick()
{
    // The picker gets the edit boxes themselves plus the two display factors; factor 1 stands in
    // when there is no model.
    const TConstruction* c = Model();
    OswPickMaterial(edtMaterialName, edtMaterialEMod, edtMaterialSM, c != nullptr ? c->GetUnitFactor(kEMod) : 1.0,
                    c != nullptr ? c->GetUnitFactor(kSpecificMass) : 1.0);
}

// Checks every text before it stores anything, so a refusal leaves both FProbSpec and the model as
// they were. Numbers are then read in display units and divided by the unit factor before they go
// to the model.
void TfrmInfo::OKClick()
{
    TConstruction* c = Model();
    if (c != nullptr) {
        // A text the project file cannot keep as it stands is refused; the dialog stays open on it.
        const struct {
            QWidget* page;
            QWidget* field;
            QString text;
            const char* name;
        } texts[] = {
            {tsAlgemeen, edtMaterialName, edtMaterialName->text(), "Materiaal naam"},
            {tsInformatie, edtProject, edtProject->text(), "Project naam"},
            {tsInformatie, edtOnderdeel, edtOnderdeel->text(), "Onderdeel"},
            {tsInformatie, edtUserCreated, edtUserCreated->text(), "Gemaakt door"},
            {tsInformatie, edtUserChanged, edtUserChanged->text(), "Laatst gewijzigd door"},
            {tsInformatie, edtRevision, edtRevision->text(), "Revisie"},
            {tsInformatie, memComment, memComment->toPlainText().remove(u'\n'), "Opmerkingen"},
        };
        // Stops at the first text that cannot be stored, in the order of the table, so the user
        // gets one message at a time.
        for (const auto& t : texts) {
            if (IsWin1252Storable(t.text.toStdString()))
                continue;
            VekDispError(Win1252RefusalMessage(t.name));
            // The page is brought to the front before the focus is set, as the field may be on a
            // tab that is not showing.
            pgcInfo->setCurrentWidget(t.page);
            t.field->setFocus(Qt::OtherFocusReason);
            return;
        }
        // A reference, so the assignments below change the copy that FormShow filled.
        TProbSpec& p = FProbSpec;
        auto cut = [](const QLineEdit* e) { return oswtext::Cut(e->text().toStdString(), kTextLength); };
        p.sProject = cut(edtProject);
        p.sOnderdeel = cut(edtOnderdeel);
        p.sUserCreated = cut(edtUserCreated);
        p.sUserChanged = cut(edtUserChanged);
        p.sRevision = cut(edtRevision);
        bool* flags[8] = {&p.bDrawYAxisUp,     &p.bDrawNodeNrs,  &p.bDrawMemberNrs,   &p.bDrawNodeLoads,
                          &p.bDrawMemberLoads, &p.bDrawSupports, &p.bDrawPrescDisps, &p.bDrawMemberOrientation};
        for (int i = 0; i < 8; ++i)
            *flags[i] = chkDraw[i]->isChecked();
        double fl = c->GetUnitFactor(kLength);
        // The factor is used as a divisor, so zero is replaced by 1; the material factors below
        // get the same treatment.
        if (fl == 0.0)
            fl = 1.0;
        // The bounds are scaled because the text is in display units, and the result is divided
        // back: with a factor of 1000, "2500" is stored as 2.5.
        double x1 = Read(edtX1, -1e100 * fl, 1e100 * fl) / fl;
        double x2 = Read(edtX2, -1e100 * fl, 1e100 * fl) / fl;
        double y1 = Read(edtY1, -1e100 * fl, 1e100 * fl) / fl;
        double y2 = Read(edtY2, -1e100 * fl, 1e100 * fl) / fl;
        double gx = Read(edtGridX, 1e-4 * fl, 1000 * fl) / fl;
        double gy = Read(edtGridY, 1e-4 * fl, 1000 * fl) / fl;
        // All six values pass through this call together, already in internal units, before any of
        // them is put into the specification.
        OswValidateWorldSettings(x1, x2, y1, y2, gx, gy);
        p.dGInputLimitX1 = x1;
        p.dGInputLimitX2 = x2;
        p.dGInputLimitY1 = y1;
        p.dGInputLimitY2 = y2;
        p.dGridXStep = gx;
        p.dGridYStep = gy;
        p.pcComment = OswInfoComment(memComment->toPlainText().toStdString(), kCommentChars);
        c->CSetProbSpec(p);

        c->SetDefaultMaterialName(oswtext::Cut(edtMaterialName->text().toStdString(), kTextLength));
        double fe = c->GetUnitFactor(kEMod);
        double fm = c->GetUnitFactor(kSpecificMass);
        if (fe == 0.0)
            fe = 1.0;
        if (fm == 0.0)
            fm = 1.0;
        c->SetDefaultMaterialEMod(Read(edtMaterialEMod, 1e-30, 1e30) / fe);
        c->SetDefaultMaterialSpecificMass(Read(edtMaterialSM, 1e-99, 1e30) / fm);
        // Called last, when the specification and the default material are both in the model.
        c->CProjectChanged();
    }
    // Also reached without a model, in which case nothing has been stored. A refused text returns
    // earlier and skips it.
    btnOKClick();
}
