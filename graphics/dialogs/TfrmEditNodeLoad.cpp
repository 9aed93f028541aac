// Node-load dialog: load case, node, direction (Fx, Fy, Tz) and the value in its unit.
#include "graphics/dialogs/TfrmEditNodeLoad.h"

#include "graphics/dialogs/OswEditFields.h"
#include "graphics/dialogs/OswItemPictures.h"
#include "graphics/dialogs/TOswTypeChoice.h"
#include "library/gui/TVekNumEdit.h"
#include "model/TConstruction.h"

#include <QGridLayout>
#include <QLabel>

// Edits one node load, whose unit depends on its direction. FormShow loads the stored load case,
// node, direction and value; btnOKClick writes them back. Between the two, each direction change
// reported by the type choice runs UpdateUnit, which refreshes the unit label and mdUnitFactor.
// That shared factor converts the value both ways, so it must match the selected direction
// whenever the value is shown or read.
TSingleInstance<TfrmEditNodeLoad> frmEditNodeLoad;

namespace {
constexpr int kForceQuantity = 12;
constexpr int kMomentQuantity = 13;
constexpr double kValueLimit = 5e300;
}  // namespace

TfrmEditNodeLoad::TfrmEditNodeLoad(QWidget* parent) : TfrmEdit(parent)
{
    setObjectName(QStringLiteral("frmEditNodeLoad"));
    SetHelpContext(kHelpContext);
    auto* grid = new QGridLayout(pnlProperties);
    lblLoadCase = OswMakeLabel(pnlProperties, "lblLoadCase", "Belastinggeval");
    edtLoadCase = OswMakeIntEdit(pnlProperties, "edtLoadCase");
    lblNode = OswMakeLabel(pnlProperties, "lblNode", "Knoop");
    edtNode = OswMakeIntEdit(pnlProperties, "edtNode");
    lblValue = OswMakeLabel(pnlProperties, "lblValue", "Belasting");
    edtValue = OswMakeFixedEdit(pnlProperties, "edtValue");
    lblUnitValue = OswMakeLabel(pnlProperties, "lblUnitValue");
    lblLoadCase->setBuddy(edtLoadCase);
    lblNode->setBuddy(edtNode);
    lblValue->setBuddy(edtValue);
    gbNodeLoadType = new TOswTypeChoice(pnlProperties, "gbNodeLoadType", "Kracht type", {3}, "rbNodeLoadType",
                                        "imNodeLoadType");
    gbNodeLoadType->SetCaptions({"Fx", "Fy", "Tz"});
    gbNodeLoadType->SetPicturesClickable(false);
    gbNodeLoadType->SetDirectionPictures(OswNodeLoadTypePicture);
    // Only the label and the factor follow a direction change, not the number in the field: a 5
    // typed under Fx stays 5 after switching to Tz and is then read with the factor for Tz.
    connect(gbNodeLoadType, &TOswTypeChoice::TypeChanged, this, &TfrmEditNodeLoad::UpdateUnit);
    grid->addWidget(lblLoadCase, 0, 0);
    grid->addWidget(edtLoadCase, 0, 1);
    grid->addWidget(lblNode, 1, 0);
    grid->addWidget(edtNode, 1, 1);
    grid->addWidget(lblValue, 2, 0);
    grid->addWidget(edtValue, 2, 1);
    grid->addWidget(lblUnitValue, 2, 2);
    grid->setColumnMinimumWidth(2, 50);
    // Column 3 holds no field and takes the spare width, which keeps the fields to the left while
    // the group below spans all four columns.
    grid->setColumnStretch(3, 1);
    grid->addWidget(gbNodeLoadType, 3, 0, 1, 4);
    FitToProperties(306);
}

void TfrmEditNodeLoad::SetItemNr(int n)
{
    TfrmEdit::SetItemNr(n);
    SetTitle(QStringLiteral("Knoopbelasting %1").arg(n));
}

void TfrmEditNodeLoad::UpdateUnit(int direction)
{
    // Both quantities go along because forces and moments have separate units; the helper gets the
    // label to fill and returns the factor to keep.
    mdUnitFactor = OswShowDirectionUnit(Construction(), direction, kForceQuantity, kMomentQuantity, lblUnitValue);
}

void TfrmEditNodeLoad::FormShow()
{
    // Cleared before the construction is checked, so an early return leaves no unit or factor from
    // the previous showing.
    lblUnitValue->clear();
    mdUnitFactor = 1.0;
    const TConstruction* c = Construction();
    if (!c)
        return;
    OswSetEditLimits(edtValue, -kValueLimit, kValueLimit);
    // The upper bounds are fetched at each showing, since the dialog is reused and the model may
    // have changed in between.
    OswSetEditLimits(edtLoadCase, 1, c->CGetNum(ikLoadCase));
    OswSetEditLimits(edtNode, 1, c->CGetNum(ikNode));
    edtLoadCase->setText(QString::number(c->CGetNodeLoadLCase(mnItemNr)));
    edtNode->setText(QString::number(c->CGetNodeLoadNode(mnItemNr)));
    const int direction = c->CGetNodeLoadType(mnItemNr);
    gbNodeLoadType->Select(direction);
    UpdateUnit(direction);  // also when the direction was already selected last time
    // Needs the factor UpdateUnit has just set; filled in any earlier, the value would be scaled
    // by the reset factor of 1.
    edtValue->setText(OswFixed4(c->CGetNodeLoadValue(mnItemNr) * mdUnitFactor));
    gbNodeLoadType->SetYAxisUp(c->CGetDrawYAxisUp());
    edtLoadCase->setFocus(Qt::OtherFocusReason);
    edtLoadCase->selectAll();
}

void TfrmEditNodeLoad::btnOKClick()
{
    TfrmEdit::btnOKClick();
    TConstruction* c = Construction();
    if (!c || ModalResult() != mrOk)
        return;
    c->CSetNodeLoadLCase(mnItemNr, OswReadInt(edtLoadCase, 1, c->CGetNum(ikLoadCase)));
    c->CSetNodeLoadNode(mnItemNr, OswReadInt(edtNode, 1, c->CGetNum(ikNode)));
    // Selected() gives 0 when no direction is chosen; the stored direction then stays, while the
    // other fields are still written.
    if (const int direction = gbNodeLoadType->Selected())
        c->CSetNodeLoadType(mnItemNr, direction);
    c->CSetNodeLoadValue(mnItemNr, OswReadValue(edtValue, -kValueLimit, kValueLimit, mdUnitFactor));
}
