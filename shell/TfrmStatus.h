// Status text window of the system information report: a memo without buttons.
#pragma once

#include "library/gui/TfrmDialog.h"

class QPlainTextEdit;

class TfrmStatus : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmStatus(QWidget* parent = nullptr);
    ~TfrmStatus() override;

    // The memo of the status texts; made when it is first asked for or the window first shows.
    QPlainTextEdit* Memo();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPlainTextEdit* txtStatus_ = nullptr;
};

// The program's status window; nullptr while there is none.
extern TfrmStatus* frmStatus;
