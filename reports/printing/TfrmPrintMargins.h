// Warning before a print job whose margins reach into the printer's unprintable border: print
// anyway (OK), raise the margins ("&Aanpassen") or cancel.
#pragma once

#include "library/gui/TfrmDialog.h"

class QGroupBox;
class QLabel;
class QTextEdit;

class TfrmPrintMargins : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmPrintMargins(QWidget* parent = nullptr);

    bool mbAutoAdjust = false;
    // Unprintable border of the printer and the margins of the page setup, in mm.
    int mnPrintAreaMMLeft = 0, mnPrintAreaMMRight = 0, mnPrintAreaMMTop = 0, mnPrintAreaMMBottom = 0;
    int mnPageMMLeft = 0, mnPageMMRight = 0, mnPageMMTop = 0, mnPageMMBottom = 0;

    QGroupBox* gbWarning = nullptr;
    QTextEdit* mmoWarning = nullptr;
    QGroupBox* gbPrintArea = nullptr;
    QLabel* lblPrintAreaLeft = nullptr;
    QLabel* lblPrintAreaRight = nullptr;
    QLabel* lblPrintAreaTop = nullptr;
    QLabel* lblPrintAreaBottom = nullptr;
    QGroupBox* gbPageSettings = nullptr;
    QLabel* lblPageLeft = nullptr;
    QLabel* lblPageRight = nullptr;
    QLabel* lblPageTop = nullptr;
    QLabel* lblPageBottom = nullptr;
    QPushButton* btnAdjust = nullptr;

    // Fills the labels and the warning from the fields.
    void FormShow();
    void btnAdjustClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();
};
