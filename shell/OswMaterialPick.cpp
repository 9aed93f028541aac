// The material fields of the setup and project-properties dialogs.
#include "shell/OswMaterialPick.h"

#include "library/base/KvNumFormat.h"
#include "library/gui/TVekNumEdit.h"
#include "library/gui/TfrmDialog.h"
#include "tables/dialogs/TfrmSelectMaterial.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds the name, modulus and mass rows in a dialog's grid and fills them from the shared
// material picker. The edits made by OswAddMaterialRows can be handed to OswPickMaterial, which
// writes its numbers through OswNumText. The edits change only when the picker ends with OK.
QString OswNumText(double value, char format, int precision)
{
    // QString::number writes a point whatever the locale, so with a comma as separator 2.5 becomes
    // 2,5.
    return QString::number(value, format, precision).replace('.', QChar(DecimalSeparator()));
}

bool OswPickMaterial(QLineEdit* nameEdit, QLineEdit* eModEdit, QLineEdit* massEdit, double eModFactor,
                     double massFactor)
{
    TfrmSelectMaterial* picker = frmSelectMaterial;
    if (picker == nullptr)
        return false;
    picker->sMaterialName = nameEdit->text();
    picker->bSearchOnName = true;
    if (picker->exec() != TfrmDialog::mrOk)
        return false;
    nameEdit->setText(picker->sMaterialName);
    // Format E with 11 decimals gives 12 significant digits: 2.1e11 with factor 1 is shown as
    // 2.10000000000E+11, with the program's separator in place of the point.
    eModEdit->setText(OswNumText(picker->dMaterialEMod * eModFactor, 'E', 11));
    massEdit->setText(OswNumText(picker->dMaterialSpecificMass * massFactor, 'f', 0));
    return true;
}

TOswMaterialFields OswAddMaterialRows(QGridLayout* grid, int row, QPushButton* pickButton)
{
    // The new widgets get the grid's widget as their parent, so the grid must already be set on a
    // widget; otherwise this is null.
    QWidget* parent = grid->parentWidget();
    TOswMaterialFields f;
    f.name = new QLineEdit(parent);
    f.name->setMaxLength(80);
    f.eMod = new TVekNumEdit(parent);
    f.eMod->SetValueType(AsExpo);
    f.eMod->SetMinValue(1e-30);
    f.eMod->SetMaxValue(1e30);
    f.mass = new TVekNumEdit(parent);
    f.mass->SetValueType(AsFixed);
    f.mass->SetMaxDigit(0);
    f.mass->SetMinValue(1e-99);
    f.mass->SetMaxValue(1e30);
    f.eModUnit = new QLabel(parent);
    f.massUnit = new QLabel(parent);
    grid->addWidget(new QLabel(QStringLiteral("Materiaal naam"), parent), row, 0);
    grid->addWidget(f.name, row, 1);
    grid->addWidget(pickButton, row, 2);
    grid->addWidget(new QLabel(QStringLiteral("Materiaal E-modulus"), parent), row + 1, 0);
    grid->addWidget(f.eMod, row + 1, 1);
    grid->addWidget(f.eModUnit, row + 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Materiaal soortelijke massa"), parent), row + 2, 0);
    grid->addWidget(f.mass, row + 2, 1);
    grid->addWidget(f.massUnit, row + 2, 2);
    return f;
}
