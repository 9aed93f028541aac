// Member dialog: nodes, connection type and profile; a profile number must name a project profile.
#include "graphics/dialogs/TfrmEditMember.h"

#include "graphics/dialogs/OswEditFields.h"
#include "graphics/dialogs/OswItemPictures.h"
#include "graphics/dialogs/TOswTypeChoice.h"
#include "library/gui/TVekNumEdit.h"
#include "library/gui/VekLibGui.h"
#include "model/TConstruction.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

// Shows one member of the model in fields and writes it back on OK. FormShow reads the member with
// number mnItemNr, so SetItemNr and SetConstruction must come before the showing. The two profile
// pickers are callbacks that change just the text of the profile field; the model waits for OK.
// The OK handler makes its checks before its first write, so a refused profile leaves the member
// as it was.
TSingleInstance<TfrmEditMember> frmEditMember;
std::function<bool(QWidget*, TConstruction*, QString&)> TfrmEditMember::PickProjectProfile;
std::function<bool(QWidget*, QString&)> TfrmEditMember::PickStandardProfile;

namespace {
constexpr int kLengthQuantity = 5;
}  // namespace

TfrmEditMember::TfrmEditMember(QWidget* parent) : TfrmEdit(parent)
{
    setObjectName(QStringLiteral("frmEditMember"));
    SetHelpContext(kHelpContext);
    auto* grid = new QGridLayout(pnlProperties);
    lblStartnode = OswMakeLabel(pnlProperties, "lblStartnode", "Begin knoop");
    edtStartnode = OswMakeIntEdit(pnlProperties, "edtStartnode");
    lblEndNode = OswMakeLabel(pnlProperties, "lblEndNode", "Eind knoop");
    edtEndNode = OswMakeIntEdit(pnlProperties, "edtEndNode");
    lblProfile = OswMakeLabel(pnlProperties, "lblProfile", "Profiel nr/naam");
    edtProfile = new QLineEdit(pnlProperties);
    edtProfile->setObjectName(QStringLiteral("edtProfile"));
    btnProfile = new QPushButton(QStringLiteral("&Kies"), pnlProperties);
    btnProfile->setObjectName(QStringLiteral("btnProfile"));
    btnProfile->setAutoDefault(false);
    btnProfile->setFixedSize(80, 24);
    mnuProfile = new QMenu(this);
    mnuProfile->setObjectName(QStringLiteral("mnuProfile"));
    mnuPrProject = mnuProfile->addAction(QStringLiteral("&Project profiel"));
    mnuPrProject->setObjectName(QStringLiteral("mnuPrProject"));
    mnuPrStandard = mnuProfile->addAction(QStringLiteral("&Standaard profiel"));
    mnuPrStandard->setObjectName(QStringLiteral("mnuPrStandard"));
    connect(btnProfile, &QPushButton::clicked, this, &TfrmEditMember::btnProfileClick);
    connect(mnuPrProject, &QAction::triggered, this, &TfrmEditMember::mnuPrProjectClick);
    connect(mnuPrStandard, &QAction::triggered, this, &TfrmEditMember::mnuPrStandardClick);
    lblLength = OswMakeLabel(pnlProperties, "lblLength", "Lengte");
    edtLength = OswMakeFixedEdit(pnlProperties, "edtLength");
    // Being disabled, the length also stays out of the base's number check; OK does not write it
    // back.
    edtLength->setEnabled(false);
    edtLength->setReadOnly(true);
    lblLengthUnit = OswMakeLabel(pnlProperties, "lblLengthUnit");
    // The buddy labels also serve the base dialog, which looks them up to name a field in its
    // warning, for example "Begin knoop".
    lblStartnode->setBuddy(edtStartnode);
    lblEndNode->setBuddy(edtEndNode);
    lblProfile->setBuddy(edtProfile);

    // Two rows of two make four choices; the captions and the picture loop below must keep to that
    // number.
    gbMemberType = new TOswTypeChoice(pnlProperties, "gbMemberType", "Staaf type", {2, 2}, "rbMemberType",
                                      "imMemberType");
    gbMemberType->SetCaptions({"Begin vast, eind vast", "Begin scharnier, eind vast", "Begin vast, eind scharnier",
                               "Begin scharnier, eind scharnier"});
    for (int t = 1; t <= 4; ++t)
        gbMemberType->SetPicture(t, OswMemberTypePicture(t));

    grid->addWidget(lblStartnode, 0, 0);
    grid->addWidget(edtStartnode, 0, 1);
    grid->addWidget(lblEndNode, 1, 0);
    grid->addWidget(edtEndNode, 1, 1);
    grid->addWidget(lblProfile, 2, 0);
    grid->addWidget(edtProfile, 2, 1);
    grid->addWidget(btnProfile, 2, 2);
    grid->addWidget(lblLength, 3, 0);
    grid->addWidget(edtLength, 3, 1);
    grid->addWidget(lblLengthUnit, 3, 2);
    grid->setColumnStretch(3, 1);
    grid->addWidget(gbMemberType, 4, 0, 1, 4);
    // Comes last because the fixed size is taken from the finished layout; 306 is the least width.
    FitToProperties(306);
}

void TfrmEditMember::SetItemNr(int n)
{
    TfrmEdit::SetItemNr(n);
    SetTitle(QStringLiteral("Staaf %1").arg(n));
}

void TfrmEditMember::FormShow()
{
    const TConstruction* c = Construction();
    if (!c)
        return;
    const int nodes = c->CGetNum(ikNode);
    OswSetEditLimits(edtStartnode, 1, nodes);
    OswSetEditLimits(edtEndNode, 1, nodes);
    edtStartnode->setText(QString::number(c->CGetMemberStartNode(mnItemNr)));
    edtEndNode->setText(QString::number(c->CGetMemberEndNode(mnItemNr)));
    gbMemberType->Select(c->CGetMemberType(mnItemNr));
    edtProfile->setText(QString::fromStdString(c->CGetMemberProfile(mnItemNr)));
    // The model's length times the unit factor gives the number in the displayed unit, which the
    // label beside it names.
    edtLength->setText(OswFixed4(c->CGetMemberLength(mnItemNr) * OswUnitFactor(c, kLengthQuantity)));
    lblLengthUnit->setText(OswUnitBraced(c, kLengthQuantity));
    // Looked up at each showing, so a picker may be set after the dialog was made.
    mnuPrProject->setEnabled(bool(PickProjectProfile));
    mnuPrStandard->setEnabled(bool(PickStandardProfile));
    edtStartnode->setFocus(Qt::OtherFocusReason);
    edtStartnode->selectAll();
}

void TfrmEditMember::btnProfileClick()
{
    // Opens at the button's top right corner: with a width of 80 that is point (80, 0) of the
    // button. popup() returns at once, and the choice arrives later through the triggered signals.
    mnuProfile->popup(btnProfile->mapToGlobal(QPoint(btnProfile->width(), 0)));
}

void TfrmEditMember::mnuPrProjectClick()
{
    // The picker works on a copy, so a cancelled choice leaves the field's text alone even if the
    // copy was changed.
    QString profile = edtProfile->text();
    if (PickProjectProfile && PickProjectProfile(this, Construction(), profile))
        edtProfile->setText(profile);
}

void TfrmEditMember::mnuPrStandardClick()
{
    QString profile = edtProfile->text();
    if (PickStandardProfile && PickStandardProfile(this, profile))
        edtProfile->setText(profile);
}

void TfrmEditMember::btnOKClick()
{
    // Leaves mrNone when a number field cannot be read; the test below then returns before
    // anything is stored.
    TfrmEdit::btnOKClick();
    TConstruction* c = Construction();
    if (!c || ModalResult() != mrOk)
        return;
    if (!AcceptStorableText(edtProfile, lblProfile->text()))
        return;
    // A whole number above 0 names a project profile; any other text is a library profile name.
    const QString text = edtProfile->text().trimmed();
    bool isNumber = false;
    // With 3 project profiles, "3" is stored as number 3 and "4" is refused. "0", "-2" and "12a"
    // are stored as names, and so is a number too large for an int, because toInt then reports
    // failure.
    const int nr = text.toInt(&isNumber);
    if (isNumber && nr > c->CGetNum(ikSection)) {
        VekDispError(QStringLiteral("Profiel nummer %1 bestaat niet").arg(nr).toStdString());
        edtProfile->setFocus(Qt::OtherFocusReason);
        SetModalResult(mrNone);
        return;
    }
    if (isNumber && nr > 0) {
        c->CSetMemberProfileNr(mnItemNr, nr);
    } else {
        // A name goes together with number 0, so that an earlier project profile number does not
        // stay beside it.
        c->CSetMemberProfileName(mnItemNr, text.toStdString());
        c->CSetMemberProfileNr(mnItemNr, 0);
    }
    const int nodes = c->CGetNum(ikNode);
    c->CSetMemberStartNode(mnItemNr, OswReadInt(edtStartnode, 1, nodes));
    c->CSetMemberEndNode(mnItemNr, OswReadInt(edtEndNode, 1, nodes));
    // Selected() gives 0 when no button is chosen; the member then keeps its type.
    if (const int type = gbMemberType->Selected())
        c->CSetMemberType(mnItemNr, type);
}
