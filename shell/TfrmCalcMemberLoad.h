// Member-load calculator: an area load times a field width gives a member load value.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "library/gui/TfrmDialog.h"

class QLabel;
class TVekNumEdit;
class TConstruction;

class TfrmCalcMemberLoad : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmCalcMemberLoad(QWidget* parent = nullptr);

    // Passed in by the caller and read back after OK, all in internal units.
    int nLoadType = 0;
    double dLoadValue = 0.0;
    double dFieldWidth = 0.0;
    bool bUsesFieldWidth = false;
    double dCalculatedLoadValue = 0.0;

    // Model whose units are shown; nullptr uses gpConstruction.
    TConstruction* mpConstruction = nullptr;

    QLabel* lblLoadValue = nullptr;
    QLabel* lblFieldWidth = nullptr;
    QLabel* lblLoadValueUnit = nullptr;
    QLabel* lblFieldWidthUnit = nullptr;
    TVekNumEdit* edtLoadValue = nullptr;
    TVekNumEdit* edtFieldWidth = nullptr;

    void FormShow();
    void OKClick();

    // Text of an internal value in a unit: fixed point, two decimals, at most eight significant digits.
    static QString ValueText(double internalValue, double factor);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TConstruction* Model() const;
};

extern TSingleInstance<TfrmCalcMemberLoad> frmCalcMemberLoad;
