// The item dialogs' single instances and the dispatch by item kind.
#include "graphics/dialogs/OswItemDialogs.h"

#include "graphics/dialogs/TfrmEditMember.h"
#include "graphics/dialogs/TfrmEditMemberLoad.h"
#include "graphics/dialogs/TfrmEditNode.h"
#include "graphics/dialogs/TfrmEditNodeLoad.h"
#include "graphics/dialogs/TfrmEditPrescDisp.h"
#include "graphics/dialogs/TfrmEditSupport.h"
#include "model/OswVar.h"

void OswCreateItemDialogs(QWidget* owner)
{
    frmEditNode.Promise(owner);
    frmEditMember.Promise(owner);
    frmEditSupport.Promise(owner);
    frmEditPrescDisp.Promise(owner);
    frmEditNodeLoad.Promise(owner);
    frmEditMemberLoad.Promise(owner);
}

TfrmEdit* OswItemDialog(int kind)
{
    // Kind 3 has no dialog here and takes the default branch, like any unknown number.
    switch (kind) {
    case 1: return frmEditNode;
    case 2: return frmEditMember;
    case 4: return frmEditSupport;
    case 5: return frmEditPrescDisp;
    case 6: return frmEditNodeLoad;
    case 7: return frmEditMemberLoad;
    default: return nullptr;
    }
}

int OswShowItemDialog(QWidget* parent, int kind, int nr)
{
    // Must come before OswItemDialog, which can only give a dialog that has been promised.
    OswCreateItemDialogs(parent ? parent->window() : nullptr);
    TfrmEdit* dialog = OswItemDialog(kind);
    if (!dialog)
        return TfrmEdit::mrCancel;
    // The same instance serves one item after another, so model and item number are set anew
    // before each showing.
    dialog->SetConstruction(&gpConstruction);
    dialog->SetItemNr(nr);
    // Any result other than mrOk counts as a cancel, so callers see two values only.
    return dialog->ShowModal() == TfrmEdit::mrOk ? TfrmEdit::mrOk : TfrmEdit::mrCancel;
}
