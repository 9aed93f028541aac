// Super-user options: super-user mode, benchmark mode and drawing the print margins.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "library/gui/TfrmDialog.h"

#include <functional>

class QCheckBox;

class TfrmSuperUser : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmSuperUser(QWidget* parent = nullptr);

    // Shows or hides the main window's Benchmark menu; nullptr uses the main window.
    static std::function<void(bool visible)> ShowBenchmarkMenu;

    QCheckBox* cbSuperUser = nullptr;
    QCheckBox* cbBenchmark = nullptr;
    QCheckBox* cbShowPrintmargins = nullptr;

    void FormShow();
    void OKClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TSingleInstance<TfrmSuperUser> frmSuperUser;
