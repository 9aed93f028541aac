// Node dialog: shows and writes both coordinates with the project's unit factor.
#include "graphics/dialogs/TfrmEditNode.h"

#include "graphics/dialogs/OswEditFields.h"
#include "library/gui/TVekNumEdit.h"
#include "model/TConstruction.h"

#include <QGridLayout>
#include <QLabel>

// Lets the user edit one node's two coordinates in the project's display unit. The constructor
// builds the fields once; SetItemNr then picks the node, FormShow fills the fields from the
// construction, and btnOKClick writes them back. Both handlers address the node through mnItemNr,
// so SetItemNr has to come before showing.
TSingleInstance<TfrmEditNode> frmEditNode;

namespace {
constexpr int kCoordinateQuantity = 4;
// Symmetric, so negative coordinates are accepted; the same bound serves the fields' limits and
// the final read.
constexpr double kCoordinateLimit = 1e100;
}  // namespace

TfrmEditNode::TfrmEditNode(QWidget* parent) : TfrmEdit(parent)
{
    setObjectName(QStringLiteral("frmEditNode"));
    SetHelpContext(kHelpContext);
    auto* grid = new QGridLayout(pnlProperties);
    lblXCoordinate = OswMakeLabel(pnlProperties, "lblXCoordinate", "X-coördinaat");
    lblYCoordinate = OswMakeLabel(pnlProperties, "lblYCoordinate", "Y-coördinaat");
    edtXCoordinate = OswMakeFixedEdit(pnlProperties, "edtXCoordinate");
    edtYCoordinate = OswMakeFixedEdit(pnlProperties, "edtYCoordinate");
    lblXUnit = OswMakeLabel(pnlProperties, "lblXUnit");
    lblYUnit = OswMakeLabel(pnlProperties, "lblYUnit");
    lblXCoordinate->setBuddy(edtXCoordinate);
    lblYCoordinate->setBuddy(edtYCoordinate);
    grid->addWidget(lblXCoordinate, 0, 0);
    grid->addWidget(edtXCoordinate, 0, 1);
    grid->addWidget(lblXUnit, 0, 2);
    grid->addWidget(lblYCoordinate, 1, 0);
    grid->addWidget(edtYCoordinate, 1, 1);
    grid->addWidget(lblYUnit, 1, 2);
    grid->setColumnMinimumWidth(2, 50);
    FitToProperties(306);
}

void TfrmEditNode::SetItemNr(int n)
{
    TfrmEdit::SetItemNr(n);
    SetTitle(QStringLiteral("Knoop %1").arg(n));
}

void TfrmEditNode::FormShow()
{
    const TConstruction* c = Construction();
    // Without a construction the fields keep whatever text and limits they had.
    if (!c)
        return;
    const double f = OswUnitFactor(c, kCoordinateQuantity);
    for (TVekNumEdit* e : {edtXCoordinate, edtYCoordinate})
        OswSetEditLimits(e, -kCoordinateLimit, kCoordinateLimit);
    lblXUnit->setText(OswUnitBraced(c, kCoordinateQuantity));
    lblYUnit->setText(lblXUnit->text());
    // Stored coordinates are multiplied by the factor for display: with a factor of 1000, a stored
    // 2.5 puts 2500 in the field.
    edtXCoordinate->setText(OswFixed4(c->CGetNodeX(mnItemNr) * f));
    edtYCoordinate->setText(OswFixed4(c->CGetNodeY(mnItemNr) * f));
    edtXCoordinate->setFocus(Qt::OtherFocusReason);
    edtXCoordinate->selectAll();
}

void TfrmEditNode::btnOKClick()
{
    TfrmEdit::btnOKClick();
    TConstruction* c = Construction();
    // The base handler has to run first, because its outcome is read from ModalResult here; with
    // anything but mrOk the node stays unchanged.
    if (!c || ModalResult() != mrOk)
        return;
    // The project's own factor, the same one the fields were shown with.
    const double f = OswUnitFactor(c, kCoordinateQuantity);
    c->CSetNodeX(mnItemNr, OswReadValue(edtXCoordinate, -kCoordinateLimit, kCoordinateLimit, f));
    c->CSetNodeY(mnItemNr, OswReadValue(edtYCoordinate, -kCoordinateLimit, kCoordinateLimit, f));
}
