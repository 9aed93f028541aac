// About box of the table control: icon, name and version, and an OK button.
#pragma once

#include <QDialog>

namespace nesvik {

class CNesvikAboutDlg : public QDialog {
public:
    explicit CNesvikAboutDlg(QWidget* parent = nullptr);
};

}  // namespace nesvik
