// Support dialog: node and kind (roller ux = 0, roller uy = 0, hinge, clamp).
#include "graphics/dialogs/TfrmEditSupport.h"

#include "graphics/dialogs/OswEditFields.h"
#include "graphics/dialogs/OswItemPictures.h"
#include "graphics/dialogs/TOswTypeChoice.h"
#include "library/gui/TVekNumEdit.h"
#include "model/TConstruction.h"

#include <QGridLayout>
#include <QLabel>

// Edits the node and the kind of one support. Unlike a load, a support has no value, so no unit
// factor is involved: FormShow puts the stored node number and kind straight into the controls,
// and btnOKClick stores them again under the same mnItemNr. SetItemNr must therefore have chosen
// the support beforehand.
TSingleInstance<TfrmEditSupport> frmEditSupport;

TfrmEditSupport::TfrmEditSupport(QWidget* parent) : TfrmEdit(parent)
{
    setObjectName(QStringLiteral("frmEditSupport"));
    SetHelpContext(kHelpContext);
    auto* grid = new QGridLayout(pnlProperties);
    lblNode = OswMakeLabel(pnlProperties, "lblNode", "Knoop");
    edtNode = OswMakeIntEdit(pnlProperties, "edtNode");
    lblNode->setBuddy(edtNode);
    gbSupportType = new TOswTypeChoice(pnlProperties, "gbSupportType", "Opleg type", {4}, "rbSupportType",
                                       "imSupportType");
    gbSupportType->SetCaptions({"Rol, ux = 0", "Rol, uy = 0", "Scharnier", "Inklemming"});
    // Kinds count from 1, and t numbers both the choice and its picture, so captions and pictures
    // must keep the same order.
    for (int t = 1; t <= 4; ++t)
        gbSupportType->SetPicture(t, OswSupportTypePicture(t));
    grid->addWidget(lblNode, 0, 0);
    grid->addWidget(edtNode, 0, 1);
    grid->setColumnStretch(2, 1);
    grid->addWidget(gbSupportType, 1, 0, 1, 3);
    FitToProperties(306);
}

void TfrmEditSupport::SetItemNr(int n)
{
    TfrmEdit::SetItemNr(n);
    SetTitle(QStringLiteral("Oplegging %1").arg(n));
}

void TfrmEditSupport::FormShow()
{
    const TConstruction* c = Construction();
    if (!c)
        return;
    // Limits the entry to existing nodes, from 1 to the current node count; the same range is
    // applied again when OK reads the field.
    OswSetEditLimits(edtNode, 1, c->CGetNum(ikNode));
    edtNode->setText(QString::number(c->CGetSupportNode(mnItemNr)));
    gbSupportType->Select(c->CGetSupportType(mnItemNr));
    edtNode->setFocus(Qt::OtherFocusReason);
    edtNode->selectAll();
}

void TfrmEditSupport::btnOKClick()
{
    TfrmEdit::btnOKClick();
    TConstruction* c = Construction();
    if (!c || ModalResult() != mrOk)
        return;
    c->CSetSupportNode(mnItemNr, OswReadInt(edtNode, 1, c->CGetNum(ikNode)));
    // With no kind selected the result is 0, and the stored kind is left as it was.
    if (const int kind = gbSupportType->Selected())
        c->CSetSupportType(mnItemNr, kind);
}
