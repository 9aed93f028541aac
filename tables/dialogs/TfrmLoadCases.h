// The dialog that sets the project's numbers of load cases and load combinations; the print list
// follows the new numbers on OK.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "graphics/dialogs/TfrmEdit.h"

class QLabel;
class TUpDown;
class TVekNumEdit;

class TfrmLoadCases : public TfrmEdit {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 122;

    explicit TfrmLoadCases(QWidget* parent = nullptr);

    QLabel* lblLoadcases = nullptr;
    TVekNumEdit* edtLoadcases = nullptr;
    TUpDown* udLoadcases = nullptr;
    QLabel* lblLoadCombinations = nullptr;
    TVekNumEdit* edtLoadCombinations = nullptr;
    TUpDown* udLoadCombinations = nullptr;

protected:
    void FormShow() override;
    void btnOKClick() override;
    // Writes the two counts to the model and rebuilds the print list for them.
    void DoAccept();
};

// The program's one instance; nullptr until the program creates it.
extern TSingleInstance<TfrmLoadCases> frmLoadCases;
