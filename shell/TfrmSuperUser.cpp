// Super-user options dialog.
#include "shell/TfrmSuperUser.h"

#include "model/OswVar.h"
#include "shell/TfrmOswMain.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

// Edits three global switches through check boxes. Showing the dialog copies the globals into the
// boxes, and only OK copies the boxes back. The benchmark switch is also applied at once to the
// main window's menu.
TSingleInstance<TfrmSuperUser> frmSuperUser;

std::function<void(bool)> TfrmSuperUser::ShowBenchmarkMenu;

TfrmSuperUser::TfrmSuperUser(QWidget* parent)
    : TfrmDialog(parent)
{
    setObjectName("frmSuperUser");
    setWindowTitle("Superuser opties");
    btnHelp->hide();
    auto* group = new QGroupBox("Instellingen", pnlMain);
    (new QVBoxLayout(pnlMain))->addWidget(group);
    auto* lay = new QVBoxLayout(group);
    lay->addWidget(cbSuperUser = new QCheckBox("Superuser mode", group));
    lay->addWidget(cbBenchmark = new QCheckBox("Benchmark mode", group));
    lay->addWidget(cbShowPrintmargins = new QCheckBox("Teken printmarges bij afdrukken", group));
    // Drops the button's earlier connections to this dialog, so a click runs OKClick alone, which
    // calls btnOKClick itself.
    disconnect(btnOK, nullptr, this, nullptr);
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
}

void TfrmSuperUser::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    FormShow();
}

void TfrmSuperUser::FormShow()
{
    cbSuperUser->setChecked(gbSuperUserMode);
    cbBenchmark->setChecked(gbBenchmarkMode);
    cbShowPrintmargins->setChecked(gbShowPrintMargins);
}

void TfrmSuperUser::OKClick()
{
    btnOKClick();
    gbSuperUserMode = cbSuperUser->isChecked();
    gbBenchmarkMode = cbBenchmark->isChecked();
    // A hook that is set replaces the direct menu access; without a hook or a main window only the
    // flag changes.
    if (ShowBenchmarkMenu) {
        ShowBenchmarkMenu(gbBenchmarkMode);
    } else if (frmOswMain != nullptr) {
        if (QMenu* m = frmOswMain->Menu("mnuBenchmark"))
            m->menuAction()->setVisible(gbBenchmarkMode);
    }
    gbShowPrintMargins = cbShowPrintmargins->isChecked();
}
