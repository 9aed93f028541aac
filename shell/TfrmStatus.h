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

    // Shows the window beside the work, titled title, with an empty memo and without its button
    // bar; CloseProgress closes it and gives it its button bar back.
    void ShowProgress(const QString& title);
    void CloseProgress();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The panels and buttons are made when first needed; they are reached through this window's
    // own members only, which make them first.
    using TfrmDialog::btnCancel;
    using TfrmDialog::btnHelp;
    using TfrmDialog::btnOK;
    using TfrmDialog::pnlButtons;
    using TfrmDialog::pnlMain;

    QPlainTextEdit* txtStatus_ = nullptr;
};

// The program's status window; nullptr while there is none.
extern TfrmStatus* frmStatus;
