// Units setup dialog: the unit of each quantity, edited on a copy of a unit system.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "model/OswUnits.h"
#include "library/gui/TfrmDialog.h"

// Holds the caller's units as a copy: SetUnits loads it before the dialog is shown, the dialog
// edits it, and GetUnits hands it back.
class QComboBox;
class QLabel;
class QListWidget;

class TfrmSetupUnits : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmSetupUnits(QWidget* parent = nullptr);

    void SetUnits(const TOswUnits& units) { mUnits.Assign(units); }
    const TOswUnits& GetUnits() const { return mUnits; }

    // Set by OKClick whether or not a unit was altered; this class does not set it back to false.
    bool mbUnitsChanged = false;

    QListWidget* lstUnits = nullptr;
    QLabel* lblUnit = nullptr;
    QComboBox* cmbUnit = nullptr;

    void FillList();
    void UpdateUnitChoice();
    void UnitChosen(int index);
    void OKClick();
    int RememberedRow() const { return FRow; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TOswUnits mUnits;
    int FRow = 0;
    bool FFilling = false;
};

extern TSingleInstance<TfrmSetupUnits> frmSetupUnits;
