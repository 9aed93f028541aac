// Modal picker of a material from the material library: the caller sets the name or modulus to
// look for, shows it, and reads the chosen material back after OK.
#pragma once

#include "library/gui/TfrmDialog.h"

#include <QString>

class QLineEdit;
class TLibraryPickGrid;

class TfrmSelectMaterial : public TfrmDialog {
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

    void FormShow();
    void FormClose();
    void dbedtNameChange();
    void dbedtEChange();
    void dbedtSWChange();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowRecord();
    void TakeOverRecord();

    bool FFailed = false;
    bool FBound = false;  // has seen the library open
};

// The program's one instance; nullptr until the program creates it.
extern TfrmSelectMaterial* frmSelectMaterial;
