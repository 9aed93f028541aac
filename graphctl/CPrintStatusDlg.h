// Print-status dialog of the graph control: shown without a message loop while a page prints;
// its Cancel button stays hidden and disabled.
#pragma once

#include <QDialog>

class CPrintStatusDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPrintStatusDlg(QWidget* parent = nullptr);
};
