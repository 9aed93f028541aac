// Status text window of the system information report: a memo without buttons.
#pragma once

#include "library/gui/TfrmDialog.h"

class QPlainTextEdit;

class TfrmStatus : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmStatus(QWidget* parent = nullptr);
    ~TfrmStatus() override;

    QPlainTextEdit* txtStatus = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// The program's status window; nullptr while there is none.
extern TfrmStatus* frmStatus;
