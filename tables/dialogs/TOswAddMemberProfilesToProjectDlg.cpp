// Confirmation dialog of the profile import.
#include "tables/dialogs/TOswAddMemberProfilesToProjectDlg.h"

#include "library/gui/KvWinUtils.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QVBoxLayout>

// Explains the profile import and asks whether the members should be pointed to the new project
// profiles. The constructor only creates and arranges the controls; FormShow fills in texts,
// colours and the default choice when the dialog is shown. The caller reads the check box through
// IsReassignToMembers after the dialog has closed.
TOswAddMemberProfilesToProjectDlg::TOswAddMemberProfilesToProjectDlg(QWidget* parent) : TfrmDialog(parent)
{
    setObjectName(QStringLiteral("OswAddMemberProfilesToProjectDlg"));
    DescriptionMemo = new QPlainTextEdit(pnlMain);
    DescriptionMemo->setObjectName(QStringLiteral("DescriptionMemo"));
    DescriptionMemo->setReadOnly(true);
    IsReassignToMembersCheckBox = new QCheckBox(pnlMain);
    IsReassignToMembersCheckBox->setObjectName(QStringLiteral("IsReassignToMembersCheckBox"));
    auto* layout = new QVBoxLayout(pnlMain);
    // The stretch of 1 gives all extra height to the explanation, and the check box keeps its own.
    layout->addWidget(DescriptionMemo, 1);
    layout->addWidget(IsReassignToMembersCheckBox);
    resize(420, 260);
}

bool TOswAddMemberProfilesToProjectDlg::IsReassignToMembers() const
{
    return IsReassignToMembersCheckBox->isChecked();
}

void TOswAddMemberProfilesToProjectDlg::SetIsReassignToMembers(bool value)
{
    IsReassignToMembersCheckBox->setChecked(value);
}

void TOswAddMemberProfilesToProjectDlg::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running FormShow for them would undo the user's choice in the check box.
    if (!event->spontaneous())
        FormShow();
}

void TOswAddMemberProfilesToProjectDlg::FormShow()
{
    // Each opening starts with the box ticked, so a value set before the dialog is shown is
    // replaced here.
    SetIsReassignToMembers(true);
    QPalette pal = DescriptionMemo->palette();
    // The button colour as background makes the read-only memo look like part of the dialog
    // instead of an input field.
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    DescriptionMemo->setPalette(pal);
    setWindowTitle(QStringLiteral("Importeren profielen"));
    DescriptionMemo->setPlainText(
        QStringLiteral("Wanneer voor een staaf een profiel uit het profielenbestand wordt toegepast, koppelt Quendal "
                       "een verwijzing naar het profiel in het profielenbestand aan de staaf. ")
        + QStringLiteral("De functie die u nu activeert kopieert de gegevens uit het profielenbestand naar de "
                         "constructie voor alle toegepaste profielen. ")
        + QStringLiteral("Tevens worden de staafgegevens aangepast: ipv naar een profiel in het bestand wordt naar het "
                         "project gekoppeld; dit kan uitgezet worden door onderstaand vinkje weg te halen."));
    // The ampersand makes the S the keyboard shortcut of the check box.
    IsReassignToMembersCheckBox->setText(QStringLiteral("&Staaf profielreferenties aanpassen"));
    // The parent may be a control inside a window, so the dialog is centred on the window that
    // holds it; without a parent it is not centred here.
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr)
        WinCenterForm(main, this);
}
