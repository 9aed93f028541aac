// Property dialog of one support: its node and its kind.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "graphics/dialogs/TfrmEdit.h"

// Declares the support dialog. Its controls are public pointers, null until the constructor
// creates them, while showing and OK are handled in protected overrides that the base class
// declares.
class QLabel;
class TOswTypeChoice;
class TVekNumEdit;

class TfrmEditSupport : public TfrmEdit {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 177;

    explicit TfrmEditSupport(QWidget* parent = nullptr);
    void SetItemNr(int n) override;

    QLabel* lblNode = nullptr;
    TVekNumEdit* edtNode = nullptr;
    TOswTypeChoice* gbSupportType = nullptr;

protected:
    void FormShow() override;
    void btnOKClick() override;
};

extern TSingleInstance<TfrmEditSupport> frmEditSupport;
