// Own-weight dialog: choose members, load case and load name; OK appends the loads.
#include "shell/TfrmAddMemberWeightsDialog.h"

#include "library/base/VekLib.h"
#include "library/gui/TVekNumEdit.h"
#include "library/gui/VekLibGui.h"
#include "model/OswLoadTools.h"
#include "model/TConstruction.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TfrmAddMemberWeightsDialog::TfrmAddMemberWeightsDialog(QWidget* owner)
    : TfrmDialog(owner)
{
    setObjectName("frmAddMemberWeightsDialog");
    setWindowTitle("Toevoegen eigen gewicht van staven");
    auto* main = new QVBoxLayout(pnlMain);
    SelectMemberPanel = new QWidget(pnlMain);
    ParametersPanel = new QWidget(pnlMain);
    main->addWidget(SelectMemberPanel, 1);
    main->addWidget(ParametersPanel);

    auto* sel = new QVBoxLayout(SelectMemberPanel);
    lstMembers = new QListWidget(SelectMemberPanel);
    lstMembers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    sel->addWidget(lstMembers);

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

    disconnect(btnOK, nullptr, this, nullptr);
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
}

void TfrmAddMemberWeightsDialog::SetLoadCase(int loadCase)
{
    FLoadCase = loadCase;
    edtLoadCase->setText(QString::asprintf("%d", loadCase));
}

int TfrmAddMemberWeightsDialog::MemberOfEntry(const QString& entry)
{
    const int at = entry.indexOf("Staaf");
    if (at < 0)
        return 0;
    return VekStrToInt(entry.mid(at + 5, 5).toStdString(), 0, 2147483647);
}

void TfrmAddMemberWeightsDialog::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    FormShow();
}

void TfrmAddMemberWeightsDialog::FormShow()
{
    // Always start with no member chosen.
    lstMembers->clear();
    const int members = mpConstruction != nullptr ? mpConstruction->CGetNum(ikMember) : 0;
    for (int m = 1; m <= members; ++m)
        lstMembers->addItem(QString::asprintf("Staaf%5d: ", m) + QString::fromStdString(mpConstruction->CGetMemberProfile(m)));
    edtLoadCase->SetMinValue(1);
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
        for (int i = 0; i < lstMembers->count(); ++i)
            if (lstMembers->item(i)->isSelected())
                members.push_back(MemberOfEntry(lstMembers->item(i)->text()));
        const auto r = TOswAddMemberWeights::Execute(*mpConstruction, members, loadCase,
                                                     edtLoadName->text().toStdString(),
                                                     mpConstruction->GetDefaultMaterialSpecificMass());
        const std::string full = OswMemberWeightsFullMessage(r);
        if (!full.empty())
            VekDispWarning(full);
    }
    btnOKClick();
}
