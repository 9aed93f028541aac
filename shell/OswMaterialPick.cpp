// The material fields of the setup and project-properties dialogs.
#include "shell/OswMaterialPick.h"

#include "library/base/KvNumFormat.h"
#include "library/gui/TfrmDialog.h"
#include "tables/dialogs/TfrmSelectMaterial.h"

#include <QLineEdit>

QString OswNumText(double value, char format, int precision)
{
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
    eModEdit->setText(OswNumText(picker->dMaterialEMod * eModFactor, 'E', 11));
    massEdit->setText(OswNumText(picker->dMaterialSpecificMass * massFactor, 'f', 0));
    return true;
}
