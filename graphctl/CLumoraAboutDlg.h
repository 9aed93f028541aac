// About box of the graph control: name, version and an OK button.
#pragma once

#include <QDialog>

class CLumoraAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CLumoraAboutDlg(QWidget* parent = nullptr);
};
