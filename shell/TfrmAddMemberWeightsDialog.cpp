// Own-weight dialog: choose members, load case and load name; OK appends the loads.
#include "shell/TfrmAddMemberWeightsDialog.h"

#include "library/base/VekLib.h"
#include "library/gui/OswLib.h"
#include "library/gui/TVekNumEdit.h"
#include "library/gui/VekLibGui.h"
#include "model/OswLoadTools.h"
#include "model/TConstruction.h"
#include "tables/dialogs/TfrmSelectMembers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// Lets the user pick members, a load case and a name, and then adds own-weight loads to the
// construction. The caller sets the construction and load case first; each show by the program
// runs FormShow, which docks the picker, clears its selection and resets the fields. OKClick
// collects the choices, passes them to TOswAddMemberWeights::Execute and ends with the inherited
// OK handling.
TfrmAddMemberWeightsDialog::TfrmAddMemberWeightsDialog(QWidget* owner)
    : TfrmDialog(owner)
{
    setObjectName("frmAddMemberWeightsDialog");
    setWindowTitle("Toevoegen eigen gewicht van staven");
    auto* main = new QVBoxLayout(pnlMain);
    main->setContentsMargins(4, 4, 4, 4);
    SelectMemberPanel = new QWidget(pnlMain);
    ParametersPanel = new QWidget(pnlMain);
    main->addWidget(SelectMemberPanel, 1);
    main->addWidget(ParametersPanel);

    frmSelectMembers = new TfrmSelectMembers(this);
    frmSelectMembers->pnlButtons->hide();
    // The picker's own buttons are hidden, so their height is taken off the space reserved for it.
    SelectMemberPanel->setMinimumHeight(frmSelectMembers->height() - frmSelectMembers->pnlButtons->height());
    auto* sel = new QVBoxLayout(SelectMemberPanel);
    sel->setContentsMargins(0, 0, 0, 0);

    auto* grid = new QGridLayout(ParametersPanel);
    lblLoadCase = new QLabel("Belastinggeval", ParametersPanel);
    edtLoadCase = new TVekNumEdit(ParametersPanel);
    edtLoadCase->SetValueType(AsInt);
    lblLoadName = new QLabel("Belasting naam", ParametersPanel);
    edtLoadName = new QLineEdit(ParametersPanel);
    edtLoadName->setMaxLength(80);
    grid->addWidget(lblLoadCase, 0, 0);
    grid->addWidget(edtLoadCase, 0, 1);
    grid->addWidget(lblLoadName, 1, 0);
    grid->addWidget(edtLoadName, 1, 1);

    // Drops the connections btnOK already has to this dialog, so that no earlier handler runs
    // beside OKClick. This must come before the new connect, which it would otherwise remove too.
    disconnect(btnOK, nullptr, this, nullptr);
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    resize(frmSelectMembers->width() + 10, 440);
}

// Keeps the pointer without owning it, so the construction must outlive its use here. With null,
// FormShow limits the load case to 1 and OKClick adds nothing.
void TfrmAddMemberWeightsDialog::SetConstruction(TConstruction* construction)
{
    mpConstruction = construction;
    frmSelectMembers->SetConstruction(construction);
}

// FLoadCase holds the value set here, not what the user types later, and FormShow writes it back
// into the field.
void TfrmAddMemberWeightsDialog::SetLoadCase(int loadCase)
{
    FLoadCase = loadCase;
    edtLoadCase->setText(QString::asprintf("%d", loadCase));
}

void TfrmAddMemberWeightsDialog::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Running FormShow then would wipe the chosen members and typed values.
    if (!event->spontaneous())
        FormShow();
}

void TfrmAddMemberWeightsDialog::FormShow()
{
    // The picker fills itself when docked; the dialog always starts with no member chosen.
    resize(frmSelectMembers->width() + 10, height());
    DockFormOnWinControl(frmSelectMembers, SelectMemberPanel);
    // indexOf gives -1 while the picker is not in the layout, so showing the dialog again adds no
    // second entry.
    if (SelectMemberPanel->layout()->indexOf(frmSelectMembers) < 0)
        SelectMemberPanel->layout()->addWidget(frmSelectMembers);
    frmSelectMembers->DeleteAllSelectedMembers();
    edtLoadCase->SetMinValue(1);
    // The upper limit is at least 1, so no load cases still gives the range 1 to 1, and three give
    // 1 to 3.
    edtLoadCase->SetMaxValue(mpConstruction != nullptr ? std::max(1, mpConstruction->CGetNum(ikLoadCase)) : 1);
    edtLoadCase->setText(QString::asprintf("%d", FLoadCase));
    edtLoadName->setText("Eigen gewicht");
}

void TfrmAddMemberWeightsDialog::OKClick()
{
    if (mpConstruction != nullptr) {
        const int cases = std::max(1, mpConstruction->CGetNum(ikLoadCase));
        const int loadCase = VekStrToInt(edtLoadCase->text().toStdString(), 1, cases);
        std::vector<int> members;
        const QListWidget* chosen = frmSelectMembers->lbSelectedMembers;
        // Member numbers are recovered from the item texts, so the text format and MemberOfItem
        // must change together.
        for (int i = 0; i < chosen->count(); ++i)
            members.push_back(TfrmSelectMembers::MemberOfItem(chosen->item(i)->text()));
        const auto r = TOswAddMemberWeights::Execute(*mpConstruction, members, loadCase,
                                                     edtLoadName->text().toStdString(),
                                                     mpConstruction->GetDefaultMaterialSpecificMass());
        const std::string full = OswMemberWeightsFullMessage(r);
        if (!full.empty())
            VekDispWarning(full);
    }
    // Reached after a warning and without a construction as well, so neither case stops the normal
    // OK handling.
    btnOKClick();
}
