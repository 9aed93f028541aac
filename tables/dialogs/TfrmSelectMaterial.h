// Modal picker of a material from the material library: the caller sets the name or modulus to
// look for, shows it, and reads the chosen material back after OK.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "tables/dialogs/TLibraryPickDialog.h"

#include <QString>

class QLineEdit;
class TLibraryPickGrid;

class TfrmSelectMaterial : public TLibraryPickDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 172;

    explicit TfrmSelectMaterial(QWidget* parent = nullptr);

    // In: what to look for. Out after OK: the chosen material; E in kN/m2, specific mass in kg/m3.
    QString sMaterialName;
    double dMaterialEMod = 0.0;
    double dMaterialSpecificMass = 0.0;
    // Search by name (when the name is not blank) or else by modulus; cleared at every close.
    bool bSearchOnName = false;
    bool bSearchOnEMod = false;

    TLibraryPickGrid* dbgrdMaterials = nullptr;
    // Hidden edits that show the current record's Name, EModulus and SpecificMass; each change
    // handler takes its edit's value into the result field.
    QLineEdit* dbedtName = nullptr;
    QLineEdit* dbedtE = nullptr;
    QLineEdit* dbedtSW = nullptr;

    void FormShow() override;
    void FormClose() override;
    void dbedtNameChange();
    void dbedtEChange();
    void dbedtSWChange();

private:
    void ShowRecord();
    void TakeOverRecord();
};

// The program's one instance; nullptr until the program creates it.
extern TSingleInstance<TfrmSelectMaterial> frmSelectMaterial;
