// Property dialog of one node load: load case, node, direction and value.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "graphics/dialogs/TfrmEdit.h"

class QLabel;
class TOswTypeChoice;
class TVekNumEdit;

class TfrmEditNodeLoad : public TfrmEdit {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 164;

    explicit TfrmEditNodeLoad(QWidget* parent = nullptr);
    void SetItemNr(int n) override;

    QLabel* lblLoadCase = nullptr;
    TVekNumEdit* edtLoadCase = nullptr;
    QLabel* lblNode = nullptr;
    TVekNumEdit* edtNode = nullptr;
    QLabel* lblValue = nullptr;
    TVekNumEdit* edtValue = nullptr;
    QLabel* lblUnitValue = nullptr;
    TOswTypeChoice* gbNodeLoadType = nullptr;

    double UnitFactor() const { return mdUnitFactor; }

protected:
    void FormShow() override;
    void btnOKClick() override;

private:
    // Unit label and factor of a direction 1..3.
    void UpdateUnit(int direction);

    double mdUnitFactor = 1.0;
};

extern TSingleInstance<TfrmEditNodeLoad> frmEditNodeLoad;
