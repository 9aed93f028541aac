// Base of the library pickers: fills itself from its library at every show, closes itself again
// with Cancel when the library could not be opened, and clears its search settings at every close.
#pragma once

#include "library/gui/TfrmDialog.h"

class QLineEdit;

class TLibraryPickDialog : public TfrmDialog {
    Q_OBJECT
public:
    using TfrmDialog::TfrmDialog;

    virtual void FormShow() = 0;
    virtual void FormClose() {}
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    // A hidden edit that shows one field of the library's current record.
    QLineEdit* HiddenEdit(const char* name);

    bool FFailed = false;  // the library could not be opened at this show
    bool FBound = false;   // has seen the library open
};
