// Prescribed-displacement dialog: node, direction (ux, uy, phi-z) and the value in its unit.
#include "graphics/dialogs/TfrmEditPrescDisp.h"

#include "graphics/dialogs/OswEditFields.h"
#include "graphics/dialogs/OswItemPictures.h"
#include "graphics/dialogs/TOswTypeChoice.h"
#include "library/gui/TVekNumEdit.h"
#include "model/TConstruction.h"

#include <QGridLayout>
#include <QLabel>

// Edits one prescribed displacement: its node, its direction and a value that is either a length
// or an angle. FormShow copies the stored item into the controls and btnOKClick copies them back
// once the base class has accepted the dialog. UpdateUnit links the two: it runs on showing and on
// every reported direction change, and leaves in mdUnitFactor the factor with which the value is
// shown and later read.
TSingleInstance<TfrmEditPrescDisp> frmEditPrescDisp;

namespace {
constexpr int kDisplacementQuantity = 10;
constexpr int kRotationQuantity = 11;
constexpr double kValueLimit = 1e100;
}  // namespace

TfrmEditPrescDisp::TfrmEditPrescDisp(QWidget* parent) : TfrmEdit(parent)
{
    setObjectName(QStringLiteral("frmEditPrescDisp"));
    SetHelpContext(kHelpContext);
    auto* grid = new QGridLayout(pnlProperties);
    lblNode = OswMakeLabel(pnlProperties, "lblNode", "Knoop");
    edtNode = OswMakeIntEdit(pnlProperties, "edtNode");
    lblValue = OswMakeLabel(pnlProperties, "lblValue", "Verplaatsing");
    edtValue = OswMakeFixedEdit(pnlProperties, "edtValue");
    lblUnit = OswMakeLabel(pnlProperties, "lblUnit");
    lblNode->setBuddy(edtNode);
    lblValue->setBuddy(edtValue);
    gbPrescDispType = new TOswTypeChoice(pnlProperties, "gbPrescDispType", "Verplaatsing type", {3},
                                         "rbPrescDispType", "imPrescDispType");
    gbPrescDispType->SetCaptions({"ux", "uy", "phi-z"});
    gbPrescDispType->SetDirectionPictures(OswPrescDispTypePicture);
    // Switching direction changes the unit but leaves the typed digits alone: 2 entered for ux is
    // still 2 after choosing phi-z, now taken in the rotation unit.
    connect(gbPrescDispType, &TOswTypeChoice::TypeChanged, this, &TfrmEditPrescDisp::UpdateUnit);
    grid->addWidget(lblNode, 0, 0);
    grid->addWidget(edtNode, 0, 1);
    grid->addWidget(lblValue, 1, 0);
    grid->addWidget(edtValue, 1, 1);
    grid->addWidget(lblUnit, 1, 2);
    grid->setColumnMinimumWidth(2, 50);
    grid->setColumnStretch(3, 1);
    grid->addWidget(gbPrescDispType, 2, 0, 1, 4);
    FitToProperties(306);
}

void TfrmEditPrescDisp::SetItemNr(int n)
{
    TfrmEdit::SetItemNr(n);
    SetTitle(QStringLiteral("Voorgeschreven verplaatsing %1").arg(n));
}

void TfrmEditPrescDisp::UpdateUnit(int direction)
{
    // Displacement and rotation have their own units, so both quantities are passed and the
    // direction decides; the returned factor stays valid until the next direction change or
    // showing.
    mdUnitFactor = OswShowDirectionUnit(Construction(), direction, kDisplacementQuantity, kRotationQuantity, lblUnit);
}

void TfrmEditPrescDisp::FormShow()
{
    // Reset ahead of the early return below, so a reused dialog without a construction shows no
    // old unit.
    lblUnit->clear();
    mdUnitFactor = 1.0;
    const TConstruction* c = Construction();
    if (!c)
        return;
    OswSetEditLimits(edtValue, -kValueLimit, kValueLimit);
    OswSetEditLimits(edtNode, 1, c->CGetNum(ikNode));
    edtNode->setText(QString::number(c->CGetPrescDispNode(mnItemNr)));
    const int direction = c->CGetPrescDispType(mnItemNr);
    gbPrescDispType->Select(direction);
    UpdateUnit(direction);  // also when the direction was already selected last time
    // Has to follow UpdateUnit, which sets the factor: at a factor of 1000 a stored 0.002 appears
    // as 2.
    edtValue->setText(OswFixed4(c->CGetPrescDispValue(mnItemNr) * mdUnitFactor));
    gbPrescDispType->SetYAxisUp(c->CGetDrawYAxisUp());
    edtNode->setFocus(Qt::OtherFocusReason);
    edtNode->selectAll();
}

void TfrmEditPrescDisp::btnOKClick()
{
    TfrmEdit::btnOKClick();
    TConstruction* c = Construction();
    // The model is touched only after the base handler has run and left mrOk as the result.
    if (!c || ModalResult() != mrOk)
        return;
    c->CSetPrescDispNode(mnItemNr, OswReadInt(edtNode, 1, c->CGetNum(ikNode)));
    // A selection of 0 means none, in which case the stored direction is kept.
    if (const int direction = gbPrescDispType->Selected())
        c->CSetPrescDispType(mnItemNr, direction);
    // Reads with the factor of the direction now selected, which may differ from the one the
    // dialog opened with.
    c->CSetPrescDispValue(mnItemNr, OswReadValue(edtValue, -kValueLimit, kValueLimit, mdUnitFactor));
}
