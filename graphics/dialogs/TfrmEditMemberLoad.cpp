// Member-load dialog: kind, places in three interchangeable forms, values in the kind's unit,
// and the standard-loading and area-load tools.
#include "graphics/dialogs/TfrmEditMemberLoad.h"

#include "graphics/dialogs/OswEditFields.h"
#include "graphics/dialogs/OswItemPictures.h"
#include "graphics/dialogs/TOswTypeChoice.h"
#include "library/OswParameters.h"
#include "library/base/VekLib.h"
#include "library/gui/TVekNumEdit.h"
#include "library/gui/VekLibGui.h"
#include "model/OswMirror.h"
#include "model/TConstruction.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

// Edits one member load, whose places can be typed as fractions, as distances from the begin or as
// distances from the end. FOswMemberLoad holds the places and converts between the three forms;
// the three rows of fields are views on it. Leaving a field of the active row passes that row to
// FOswMemberLoad and rewrites the other two. Order matters: the kind sets the unit factor that the
// values need, and the member's length must be known before distances are shown or read. OK stores
// the places as fractions and then lets the model correct the load.
TSingleInstance<TfrmEditMemberLoad> frmEditMemberLoad;
std::function<bool(QWidget*, TOswStandardLoadingChoice&)> TfrmEditMemberLoad::PickStandardLoading;
std::function<bool(QWidget*, double&, double&, int, bool&, double&)> TfrmEditMemberLoad::CalcMemberLoad;

namespace {

constexpr int kLengthQuantity = 5;
constexpr double kValueLimit = 5e300;
constexpr int kKinds = 11;

// Kinds 1 to 5 act at one place, kinds 6 to 11 run from a begin to an end. The choice of unit, the
// visible fields and the calculation tool depend on this border.
bool Distributed(int kind) { return kind >= 6; }

// Unit quantity of a kind's values: moment, point load or distributed load on a member.
int ValueQuantity(int kind) { return kind == 1 ? 14 : (Distributed(kind) ? 16 : 15); }

QString Formatted(const char* definition, double value)
{
    // The definition is a name under which gParameters finds the number format, so gParameters
    // must be set before the dialog shows numbers.
    return gParameters->FormattedString(QString::fromLatin1(definition), value).trimmed();
}

// A hidden widget normally gives up its space in the layout. Keeping it stops the other fields
// from moving when the kind changes, which suits the fixed size of the dialog.
void KeepSpaceWhenHidden(QWidget* w)
{
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* text)
{
    auto* b = new QRadioButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TfrmEditMemberLoad::TfrmEditMemberLoad(QWidget* parent) : TfrmEdit(parent)
{
    setObjectName(QStringLiteral("frmEditMemberLoad"));
    SetHelpContext(kHelpContext);
    auto* top = new QVBoxLayout(pnlProperties);

    auto* head = new QGridLayout;
    lblLoadCase = OswMakeLabel(pnlProperties, "lblLoadCase", "Belastinggeval");
    edtLoadCase = OswMakeIntEdit(pnlProperties, "edtLoadCase");
    lblMember = OswMakeLabel(pnlProperties, "lblMember", "Staaf");
    edtMember = OswMakeIntEdit(pnlProperties, "edtMember");
    lblLoadName = OswMakeLabel(pnlProperties, "lblLoadName", "Belasting naam");
    edtLoadName = new QLineEdit(pnlProperties);
    edtLoadName->setObjectName(QStringLiteral("edtLoadName"));
    lblLoadCase->setBuddy(edtLoadCase);
    lblMember->setBuddy(edtMember);
    lblLoadName->setBuddy(edtLoadName);
    head->addWidget(lblLoadCase, 0, 0);
    head->addWidget(edtLoadCase, 0, 1);
    head->addWidget(lblMember, 0, 2);
    head->addWidget(edtMember, 0, 3);
    head->addWidget(lblLoadName, 0, 4);
    head->addWidget(edtLoadName, 0, 5);
    head->setColumnStretch(5, 1);
    top->addLayout(head);

    // The rows hold 5 + 2 + 4 = 11 choices, which must equal kKinds and the number of captions.
    // The first row has the kinds that act at one place.
    gbSupportType = new TOswTypeChoice(pnlProperties, "gbSupportType", "Kracht type", {5, 2, 4}, "rbMLType",
                                       "imMLType");
    gbSupportType->SetCaptions({"Tz", "FxL", "FyL", "FxG", "FyG", "qxL/xL", "qyL/xL", "qxG/xL", "qyG/xL", "qxG/yG",
                                "qyG/xG"});
    for (int k = 1; k <= kKinds; ++k)
        gbSupportType->SetPicture(k, OswMemberLoadTypePicture(k));
    // The user's choice arrives here; the handler reads the kind back from the buttons, so the
    // signal's argument is not needed.
    connect(gbSupportType, &TOswTypeChoice::TypeChanged, this, [this] { UpdateKindControls(); });
    top->addWidget(gbSupportType);

    gbMember = new QGroupBox(QStringLiteral("Staaf gegevens"), pnlProperties);
    gbMember->setObjectName(QStringLiteral("gbMember"));
    lblMemberInfo = OswMakeLabel(gbMember, "lblMemberInfo");
    (new QVBoxLayout(gbMember))->addWidget(lblMemberInfo);
    top->addWidget(gbMember);

    gbLoad = new QGroupBox(QStringLiteral("Belasting"), pnlProperties);
    gbLoad->setObjectName(QStringLiteral("gbLoad"));
    auto* grid = new QGridLayout(gbLoad);
    rbRelative = MakeRadio(gbLoad, "rbRelative", "Relatief");
    rbAbsoluteFromBegin = MakeRadio(gbLoad, "rbAbsoluteFromBegin", "Absoluut vanaf begin");
    rbAbsoluteFromEnd = MakeRadio(gbLoad, "rbAbsoluteFromEnd", "Absoluut vanaf eind");
    lblPlace1 = OswMakeLabel(gbLoad, "lblPlace1", "Begin");
    lblPlace2 = OswMakeLabel(gbLoad, "lblPlace2", "Eind");
    edtPlace1 = OswMakeFixedEdit(gbLoad, "edtPlace1");
    edtPlace2 = OswMakeFixedEdit(gbLoad, "edtPlace2");
    edtPlace1->setProperty("HelpContext", kPlaceHelpContext);
    edtPlace2->setProperty("HelpContext", kPlaceHelpContext);
    lblPlace1FromBegin = OswMakeLabel(gbLoad, "lblPlace1FromBegin", "Begin");
    lblPlace2FromBegin = OswMakeLabel(gbLoad, "lblPlace2FromBegin", "Eind");
    edtPlace1AbsFromBegin = OswMakeFixedEdit(gbLoad, "edtPlace1AbsFromBegin");
    edtPlace2AbsFromBegin = OswMakeFixedEdit(gbLoad, "edtPlace2AbsFromBegin");
    lblUnitPlace1FromBegin = OswMakeLabel(gbLoad, "lblUnitPlace1FromBegin");
    lblUnitPlace2FromBegin = OswMakeLabel(gbLoad, "lblUnitPlace2FromBegin");
    lblPlace1FromEnd = OswMakeLabel(gbLoad, "lblPlace1FromEnd", "Begin");
    lblPlace2FromEnd = OswMakeLabel(gbLoad, "lblPlace2FromEnd", "Eind");
    edtPlace1AbsFromEnd = OswMakeFixedEdit(gbLoad, "edtPlace1AbsFromEnd");
    edtPlace2AbsFromEnd = OswMakeFixedEdit(gbLoad, "edtPlace2AbsFromEnd");
    lblUnitPlace1FromEnd = OswMakeLabel(gbLoad, "lblUnitPlace1FromEnd");
    lblUnitPlace2FromEnd = OswMakeLabel(gbLoad, "lblUnitPlace2FromEnd");
    lblValue1 = OswMakeLabel(gbLoad, "lblValue1", "Belasting begin");
    lblValue2 = OswMakeLabel(gbLoad, "lblValue2", "Belasting eind");
    edtValue1 = OswMakeFixedEdit(gbLoad, "edtValue1");
    edtValue2 = OswMakeFixedEdit(gbLoad, "edtValue2");
    lblUnitValue1 = OswMakeLabel(gbLoad, "lblUnitValue1");
    lblUnitValue2 = OswMakeLabel(gbLoad, "lblUnitValue2");
    // Columns: mode, begin label, begin field, begin unit, end label, end field, end unit.
    auto row = [grid](int r, QWidget* mode, QWidget* l1, QWidget* e1, QWidget* u1, QWidget* l2, QWidget* e2,
                      QWidget* u2) {
        int col = 0;
        for (QWidget* w : {mode, l1, e1, u1, l2, e2, u2}) {
            if (w)
                grid->addWidget(w, r, col);
            // Also counts for a nullptr, which leaves its cell empty. The relative row has no
            // units, yet its end label still lands in column 4, under and above those of the other
            // rows.
            ++col;
        }
    };
    row(0, rbRelative, lblPlace1, edtPlace1, nullptr, lblPlace2, edtPlace2, nullptr);
    row(1, rbAbsoluteFromBegin, lblPlace1FromBegin, edtPlace1AbsFromBegin, lblUnitPlace1FromBegin,
        lblPlace2FromBegin, edtPlace2AbsFromBegin, lblUnitPlace2FromBegin);
    row(2, rbAbsoluteFromEnd, lblPlace1FromEnd, edtPlace1AbsFromEnd, lblUnitPlace1FromEnd, lblPlace2FromEnd,
        edtPlace2AbsFromEnd, lblUnitPlace2FromEnd);
    row(3, nullptr, lblValue1, edtValue1, lblUnitValue1, lblValue2, edtValue2, lblUnitValue2);
    grid->setColumnMinimumWidth(1, lblValue1->sizeHint().width());  // the longest label: no shift per kind
    grid->setColumnMinimumWidth(3, 60);
    grid->setColumnMinimumWidth(6, 60);
    grid->setRowMinimumHeight(3, 30);
    top->addWidget(gbLoad);

    for (QWidget* w : EndControls())
        KeepSpaceWhenHidden(w);

    for (QRadioButton* b : {rbRelative, rbAbsoluteFromBegin, rbAbsoluteFromEnd})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // A change of mode toggles two buttons, one off and one on. Reacting to the one that
            // goes on runs the update once.
            if (on)
                EnablePlaceFields();
        });
    connect(edtMember, &TVekNumEdit::OnExit, this, &TfrmEditMemberLoad::edtMemberExit);
    // Both fields of a row share one handler, because it reads begin and end together. The other
    // rows follow when a field is left, not while the user types.
    for (TVekNumEdit* e : {edtPlace1, edtPlace2})
        connect(e, &TVekNumEdit::OnExit, this, &TfrmEditMemberLoad::RelativeRowExit);
    for (TVekNumEdit* e : {edtPlace1AbsFromBegin, edtPlace2AbsFromBegin})
        connect(e, &TVekNumEdit::OnExit, this, &TfrmEditMemberLoad::FromBeginRowExit);
    for (TVekNumEdit* e : {edtPlace1AbsFromEnd, edtPlace2AbsFromEnd})
        connect(e, &TVekNumEdit::OnExit, this, &TfrmEditMemberLoad::FromEndRowExit);

    btnStandardLoading = MakeButton(pnlButtons, "btnStandardLoading", "Standaard belasting...");
    btnCalcMemberLoad = MakeButton(pnlButtons, "btnCalcMemberLoad", "Bereken staafbelasting...");
    connect(btnStandardLoading, &QPushButton::clicked, this, &TfrmEditMemberLoad::btnStandardLoadingClick);
    connect(btnCalcMemberLoad, &QPushButton::clicked, this, &TfrmEditMemberLoad::btnCalcMemberLoadClick);

    // Room for the two tool buttons, 85 for each of the three base buttons, and 24 for the gaps.
    // With size hints of 150 and 170 this gives 150 + 170 + 255 + 24 = 599. It is a minimum: a
    // wider properties layout wins.
    const int buttons = btnStandardLoading->sizeHint().width() + btnCalcMemberLoad->sizeHint().width() + 3 * 85 + 24;
    // Called after the tool buttons exist, because it ends in this class's FormResize, which
    // places them.
    FitToProperties(buttons);
}

void TfrmEditMemberLoad::SetItemNr(int n)
{
    TfrmEdit::SetItemNr(n);
    SetTitle(QStringLiteral("Staafbelasting %1").arg(n));
}

void TfrmEditMemberLoad::FormResize()
{
    // The base goes first, since the tool buttons take their height and vertical position from
    // btnOK.
    TfrmEdit::FormResize();
    if (!btnStandardLoading)
        return;
    const int y = btnOK->y();
    const int h = btnOK->height();
    const int w1 = btnStandardLoading->sizeHint().width();
    btnStandardLoading->setGeometry(8, y, w1, h);
    // Starts 5 beyond the first button: with w1 = 150 that is 8 + 150 + 5 = 163.
    btnCalcMemberLoad->setGeometry(8 + w1 + 5, y, btnCalcMemberLoad->sizeHint().width(), h);
}

int TfrmEditMemberLoad::GetMLType() const
{
    const int kind = gbSupportType->Selected();
    // With no button chosen, kind 1 counts, so the callers get a kind from 1 to 11.
    return kind == 0 ? 1 : kind;
}

void TfrmEditMemberLoad::SetMLType(int kind)
{
    // A number outside 1 to 11 leaves the present choice and its units as they are.
    if (kind < 1 || kind > kKinds)
        return;
    gbSupportType->Select(kind);
    UpdateKindControls();
}

int TfrmEditMemberLoad::MemberLoadPlaceType() const
{
    // 0 stands for fractions, 1 for distances from the begin, 2 for distances from the end.
    // EnablePlaceFields and edtMemberExit depend on these codes.
    return rbAbsoluteFromEnd->isChecked() ? 2 : (rbAbsoluteFromBegin->isChecked() ? 1 : 0);
}

void TfrmEditMemberLoad::SetMemberLoadPlaceType(int mode)
{
    (mode == 2 ? rbAbsoluteFromEnd : mode == 1 ? rbAbsoluteFromBegin : rbRelative)->setChecked(true);
    // Needed when the mode was already set: setChecked on a checked button sends no toggled
    // signal.
    EnablePlaceFields();
}

std::vector<QWidget*> TfrmEditMemberLoad::EndControls() const
{
    // The one list of widgets that belong to the end of a load. The constructor makes them keep
    // their space and UpdateKindControls hides them, so a new end widget must be added here to get
    // both.
    return {lblPlace2,     edtPlace2,           lblPlace2FromBegin,   edtPlace2AbsFromBegin,
            lblUnitPlace2FromBegin, lblPlace2FromEnd, edtPlace2AbsFromEnd, lblUnitPlace2FromEnd,
            lblValue2,     edtValue2,           lblUnitValue2};
}

void TfrmEditMemberLoad::UpdateKindControls()
{
    const int kind = GetMLType();
    const bool distributed = Distributed(kind);
    // Follows the kind, because a moment, a point load and a distributed load have different
    // units. The typed texts are not converted: a 5 in a value field then counts as 5 in the new
    // unit.
    FLoadValueUnitFactor = OswUnitFactor(Construction(), ValueQuantity(kind));
    const QString unit = OswUnitBraced(Construction(), ValueQuantity(kind));
    lblUnitValue1->setText(unit);
    lblUnitValue2->setText(unit);
    // Hiding the end fields also takes them out of the base's number check on OK, which looks at
    // shown fields.
    for (QWidget* w : EndControls())
        w->setVisible(distributed);
    lblPlace1->setText(distributed ? QStringLiteral("Begin") : QStringLiteral("Plaats"));
    lblValue1->setText(distributed ? QStringLiteral("Belasting begin") : QStringLiteral("Belasting"));
}

// The member's length in the displayed unit, used as upper limit of the distance fields: a length
// of 5 with factor 1000 gives 5000. It needs both the length in FOswMemberLoad and the factor set
// by FormShow.
double TfrmEditMemberLoad::MaxPlace() const { return FOswMemberLoad.GetMemberLength() * FMemberLengthUnitFactor; }

void TfrmEditMemberLoad::ShowRelativePlaces()
{
    edtPlace1->setText(Formatted("MemberLoadFPlace", FOswMemberLoad.GetPlace1Relative()));
    edtPlace2->setText(Formatted("MemberLoadFPlace", FOswMemberLoad.GetPlace2Relative()));
}

void TfrmEditMemberLoad::ShowPlacesFromBegin()
{
    const double f = FMemberLengthUnitFactor;
    edtPlace1AbsFromBegin->setText(Formatted("MemberLength", FOswMemberLoad.GetPlace1AbsoluteFromBegin() * f));
    edtPlace2AbsFromBegin->setText(Formatted("MemberLength", FOswMemberLoad.GetPlace2AbsoluteFromBegin() * f));
}

void TfrmEditMemberLoad::ShowPlacesFromEnd()
{
    const double f = FMemberLengthUnitFactor;
    edtPlace1AbsFromEnd->setText(Formatted("MemberLoadFPlace", FOswMemberLoad.GetPlace1AbsoluteFromEnd() * f));
    edtPlace2AbsFromEnd->setText(Formatted("MemberLoadFPlace", FOswMemberLoad.GetPlace2AbsoluteFromEnd() * f));
}

void TfrmEditMemberLoad::EnablePlaceFields()
{
    // One row is open for typing at a time, and the others show its converted values. The disabled
    // rows also stay out of the number check on OK.
    const int mode = MemberLoadPlaceType();
    edtPlace1->setEnabled(mode == 0);
    edtPlace2->setEnabled(mode == 0);
    edtPlace1AbsFromBegin->setEnabled(mode == 1);
    edtPlace2AbsFromBegin->setEnabled(mode == 1);
    edtPlace1AbsFromEnd->setEnabled(mode == 2);
    edtPlace2AbsFromEnd->setEnabled(mode == 2);
}

void TfrmEditMemberLoad::ShowValues(double value1, double value2)
{
    // Takes values in the model's unit. The factor must already be that of the chosen kind, so
    // callers set the kind first: 10000 with factor 0.001 shows as 10.
    edtValue1->setText(OswFixed4(value1 * FLoadValueUnitFactor));
    edtValue2->setText(OswFixed4(value2 * FLoadValueUnitFactor));
}

void TfrmEditMemberLoad::UpdateMemberInfo()
{
    const TConstruction* c = Construction();
    if (!c)
        return;
    const int members = c->CGetNum(ikMember);
    const int m = VekStrToInt(edtMember->text().trimmed().toStdString(), 1, members);
    // A member length of 0 keeps the fractions; only the distances follow.
    FOswMemberLoad.SetMemberLength(m >= 1 ? c->CGetMemberLength(m) : 0.0);
    lblMemberInfo->setText(QStringLiteral("Staaf %1 heeft lengte %2 %3")
                               .arg(m)
                               .arg(Formatted("MemberLength", MaxPlace()))
                               .arg(OswUnitBraced(c, kLengthQuantity)));
    // Comes after SetMemberLength, because MaxPlace reads the new length.
    for (TVekNumEdit* e : {edtPlace1AbsFromBegin, edtPlace2AbsFromBegin, edtPlace1AbsFromEnd, edtPlace2AbsFromEnd})
        OswSetEditLimits(e, 0, MaxPlace());
}

void TfrmEditMemberLoad::edtMemberExit()
{
    UpdateMemberInfo();
    // The row in use is read again, so what the user typed there holds for the new member and the
    // other forms follow. A distance of 2 from the begin is 0.5 on a length of 4; after changing
    // to a member of length 8 it stays 2 and the fraction becomes 0.25.
    switch (MemberLoadPlaceType()) {
    case 1: FromBeginRowExit(); break;
    case 2: FromEndRowExit(); break;
    default: RelativeRowExit(); break;
    }
}

namespace {

double ReadPlace(const TVekNumEdit* e, double max, double factor)
{
    // The limit applies to the number as typed, so max is in the displayed unit; the division
    // comes after it. Text 2500 with factor 1000 gives 2.5. The factor must not be 0.
    return VekStrToFloat(e->text().trimmed().toStdString(), 0.0, max) / factor;
}

}  // namespace

void TfrmEditMemberLoad::RelativeRowExit()
{
    // Fractions run from 0 at the begin to 1 at the end of the member. The row's own fields are
    // not rewritten here.
    FOswMemberLoad.SetPlace1Relative(VekStrToFloat(edtPlace1->text().trimmed().toStdString(), 0.0, 1.0));
    FOswMemberLoad.SetPlace2Relative(VekStrToFloat(edtPlace2->text().trimmed().toStdString(), 0.0, 1.0));
    ShowPlacesFromBegin();
    ShowPlacesFromEnd();
}

void TfrmEditMemberLoad::FromBeginRowExit()
{
    // MaxPlace is in the displayed unit, as ReadPlace wants it. On a length of 5 with factor 1,
    // typed distances 1 and 4 become the fractions 0.2 and 0.8. The row itself keeps its text, so
    // showing it in a rounded form cannot change what was typed.
    FOswMemberLoad.SetPlace1AbsoluteFromBegin(ReadPlace(edtPlace1AbsFromBegin, MaxPlace(), FMemberLengthUnitFactor));
    ShowRelativePlaces();
    FOswMemberLoad.SetPlace2AbsoluteFromBegin(ReadPlace(edtPlace2AbsFromBegin, MaxPlace(), FMemberLengthUnitFactor));
    ShowRelativePlaces();
    ShowPlacesFromEnd();
}

void TfrmEditMemberLoad::FromEndRowExit()
{
    // Both places are passed on before the other two rows are rewritten from them.
    FOswMemberLoad.SetPlace1AbsoluteFromEnd(ReadPlace(edtPlace1AbsFromEnd, MaxPlace(), FMemberLengthUnitFactor));
    FOswMemberLoad.SetPlace2AbsoluteFromEnd(ReadPlace(edtPlace2AbsFromEnd, MaxPlace(), FMemberLengthUnitFactor));
    ShowRelativePlaces();
    ShowPlacesFromBegin();
}

void TfrmEditMemberLoad::FormShow()
{
    const TConstruction* c = Construction();
    // Cleared before the test for a model, so a showing without one has no units left from an
    // earlier load in these labels.
    lblUnitValue1->clear();
    lblUnitValue2->clear();
    lblUnitPlace1FromBegin->clear();
    FLoadValueUnitFactor = 1.0;
    if (!c)
        return;
    for (TVekNumEdit* e : {edtPlace1, edtPlace2})
        OswSetEditLimits(e, 0, 1);
    for (TVekNumEdit* e : {edtValue1, edtValue2})
        OswSetEditLimits(e, -kValueLimit, kValueLimit);
    // A wide limit for the time being; UpdateMemberInfo replaces it with the member's length.
    for (TVekNumEdit* e : {edtPlace1AbsFromBegin, edtPlace2AbsFromBegin})
        OswSetEditLimits(e, 0, kValueLimit);
    // Must precede UpdateMemberInfo, which needs this factor for the length and the limits.
    FMemberLengthUnitFactor = OswUnitFactor(c, kLengthQuantity);
    const int i = mnItemNr;
    OswSetEditLimits(edtLoadCase, 1, c->CGetNum(ikLoadCase));
    edtLoadCase->setText(QString::number(c->CGetMemberLoadLCase(i)));
    OswSetEditLimits(edtMember, 1, c->CGetNum(ikMember));
    edtMember->setText(QString::number(c->CGetMemberLoadMember(i)));
    // The kind comes before ShowValues, because it decides the factor with which the values are
    // shown.
    SetMLType(c->CGetMemberLoadType(i));
    UpdateKindControls();  // also when the kind was already selected last time
    // The model keeps places as fractions, so they can be set before the length is known. The
    // distances are shown after UpdateMemberInfo has supplied it.
    FOswMemberLoad.SetPlace1Relative(c->CGetMemberLoadPlace1(i));
    FOswMemberLoad.SetPlace2Relative(c->CGetMemberLoadPlace2(i));
    ShowValues(c->CGetMemberLoadValue1(i), c->CGetMemberLoadValue2(i));
    edtLoadName->setText(QString::fromStdString(c->CGetMemberLoadStandardLoadName(i)));
    // These three have no field of their own. They are kept for the two tools, which may change
    // them, and OK writes them back.
    FFieldWidth = c->CGetMemberLoadFieldWidth(i);
    FUsesFieldWidth = c->CGetMemberLoadUsesFieldWidth(i);
    FFieldLoadValue = c->CGetMemberLoadFieldLoad(i);
    const QString lengthUnit = OswUnitBraced(c, kLengthQuantity);
    for (QLabel* l : {lblUnitPlace1FromBegin, lblUnitPlace2FromBegin, lblUnitPlace1FromEnd, lblUnitPlace2FromEnd})
        l->setText(lengthUnit);
    // Each showing starts with fractions, the form in which the model holds the places.
    rbRelative->setChecked(true);
    UpdateMemberInfo();
    UpdateKindControls();
    ShowRelativePlaces();
    ShowPlacesFromBegin();
    ShowPlacesFromEnd();
    EnablePlaceFields();
    edtLoadCase->setFocus(Qt::OtherFocusReason);
    edtLoadCase->selectAll();
}

void TfrmEditMemberLoad::btnStandardLoadingClick()
{
    if (!PickStandardLoading)
        return;
    // The picker starts from the present name and field width and puts its answer in the same
    // object. Until it returns true, nothing in the dialog changes.
    TOswStandardLoadingChoice choice;
    choice.sName = edtLoadName->text();
    choice.dFieldWidth = FFieldWidth;
    if (!PickStandardLoading(this, choice))
        return;
    // Before ShowValues, since the chosen loading may bring another kind and so another unit
    // factor.
    SetMLType(choice.nLoadType);
    const TConstruction* c = Construction();
    const double load = c ? StandardLoadingValueInProject(*c, choice.nLoadType, choice.dValue) : choice.dValue;
    // A load of 2.5 over a field width of 4 gives 10 on the member; without a field width the load
    // itself counts. Begin and end get the same value.
    const double v = choice.bUsesFieldWidth ? load * choice.dFieldWidth : load;
    edtLoadName->setText(choice.sName);
    ShowValues(v, v);
    // Keeps the load before multiplication, 2.5 in that example, so the calculation tool can start
    // from load and width separately.
    FFieldLoadValue = load;
    FFieldWidth = choice.dFieldWidth;
    FUsesFieldWidth = choice.bUsesFieldWidth;
}

void TfrmEditMemberLoad::btnCalcMemberLoadClick()
{
    if (!CalcMemberLoad)
        return;
    const int kind = GetMLType();
    const double v1 = VekStrToFloat(edtValue1->text().trimmed().toStdString(), -kValueLimit, kValueLimit);
    const double v2 = VekStrToFloat(edtValue2->text().trimmed().toStdString(), -kValueLimit, kValueLimit);
    // A distributed load passes on the end value with the larger size, sign included: -3 and -8
    // give -8. Other kinds use the first value. The division brings the number from the displayed
    // unit back to the model's unit.
    double current = (Distributed(kind) && std::fabs(v2) > std::fabs(v1) ? v2 : v1) / FLoadValueUnitFactor;
    // Copies, because the tool changes its arguments; after a cancel the members still have their
    // old values.
    double load = FFieldLoadValue, width = FFieldWidth;
    bool uses = FUsesFieldWidth;
    if (!CalcMemberLoad(this, load, width, kind, uses, current))
        return;
    ShowValues(current, current);
    FFieldWidth = width;
    FUsesFieldWidth = uses;
    FFieldLoadValue = load;
}

void TfrmEditMemberLoad::btnOKClick()
{
    TfrmEdit::btnOKClick();
    TConstruction* c = Construction();
    if (!c || ModalResult() != mrOk)
        return;
    // Stands before the first write, so a refused name leaves the load in the model as it was.
    if (!AcceptStorableText(edtLoadName, lblLoadName->text()))
        return;
    const int i = mnItemNr;
    c->CSetMemberLoadLCase(i, OswReadInt(edtLoadCase, 1, c->CGetNum(ikLoadCase)));
    c->CSetMemberLoadMember(i, OswReadInt(edtMember, 1, c->CGetNum(ikMember)));
    c->CSetMemberLoadType(i, GetMLType());
    c->CSetMemberLoadStandardLoadName(i, edtLoadName->text().trimmed().toStdString());
    // Taken from FOswMemberLoad, not from the field texts. A place still being edited gets there
    // through its exit handler, which runs when the base OK handler moves the focus to the OK
    // button.
    c->CSetMemberLoadPlace1(i, FOswMemberLoad.GetPlace1Relative());
    c->CSetMemberLoadValue1(i, OswReadValue(edtValue1, -kValueLimit, kValueLimit, FLoadValueUnitFactor));
    c->CSetMemberLoadPlace2(i, FOswMemberLoad.GetPlace2Relative());
    c->CSetMemberLoadValue2(i, OswReadValue(edtValue2, -kValueLimit, kValueLimit, FLoadValueUnitFactor));
    c->CSetMemberLoadFieldWidth(i, OswStorable(FFieldWidth));
    c->CSetMemberLoadUsesFieldWidth(i, FUsesFieldWidth);
    c->CSetMemberLoadFieldLoad(i, OswStorable(FFieldLoadValue));
    // Runs after the setters because it works on the stored load. Result 1 brings the message
    // about swapped ends, as for a begin at 0.8 and an end at 0.2. The modal result stays mrOk, so
    // the dialog closes after the message.
    if (c->CorrectMemberLoad(i) == 1) {
        QWidget* previous = VekMessageOwnerWindow;
        VekMessageOwnerWindow = this;
        VekDispWarning("Begin en eind waarden van de opgegeven belasting zijn automatisch verwisseld omdat de "
                       "beginplaats van de belasting groter was dan de eindplaats.");
        VekMessageOwnerWindow = previous;
    }
}
