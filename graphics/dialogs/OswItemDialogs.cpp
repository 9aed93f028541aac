// The item dialogs' single instances and the dispatch by item kind.
#include "graphics/dialogs/OswItemDialogs.h"

#include "graphics/dialogs/TfrmEditMember.h"
#include "graphics/dialogs/TfrmEditMemberLoad.h"
#include "graphics/dialogs/TfrmEditNode.h"
#include "graphics/dialogs/TfrmEditNodeLoad.h"
#include "graphics/dialogs/TfrmEditPrescDisp.h"
#include "graphics/dialogs/TfrmEditSupport.h"
#include "model/OswVar.h"

namespace {

template <class T>
void MakeInstance(T*& instance, QWidget* owner)
{
    if (instance)
        return;
    instance = new T(owner);
    QObject::connect(instance, &QObject::destroyed, [&instance] { instance = nullptr; });
}

}  // namespace

void OswCreateItemDialogs(QWidget* owner)
{
    MakeInstance(frmEditNode, owner);
    MakeInstance(frmEditMember, owner);
    MakeInstance(frmEditSupport, owner);
    MakeInstance(frmEditPrescDisp, owner);
    MakeInstance(frmEditNodeLoad, owner);
    MakeInstance(frmEditMemberLoad, owner);
}

TfrmEdit* OswItemDialog(int kind)
{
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
    if (!OswItemDialog(kind))
        OswCreateItemDialogs(parent ? parent->window() : nullptr);
    TfrmEdit* dialog = OswItemDialog(kind);
    if (!dialog)
        return TfrmEdit::mrCancel;
    dialog->SetConstruction(&gpConstruction);
    dialog->SetItemNr(nr);
    return dialog->ShowModal() == TfrmEdit::mrOk ? TfrmEdit::mrOk : TfrmEdit::mrCancel;
}
