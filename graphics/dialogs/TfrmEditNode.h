// Property dialog of one node: its coordinates in the project's unit of node coordinates.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "graphics/dialogs/TfrmEdit.h"

class QLabel;
class TVekNumEdit;

class TfrmEditNode : public TfrmEdit {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 163;

    explicit TfrmEditNode(QWidget* parent = nullptr);
    void SetItemNr(int n) override;

    QLabel* lblXCoordinate = nullptr;
    QLabel* lblYCoordinate = nullptr;
    QLabel* lblXUnit = nullptr;
    QLabel* lblYUnit = nullptr;
    TVekNumEdit* edtXCoordinate = nullptr;
    TVekNumEdit* edtYCoordinate = nullptr;

protected:
    void FormShow() override;
    void btnOKClick() override;
};

// The program's one instance; nullptr until it is created.
extern TSingleInstance<TfrmEditNode> frmEditNode;
