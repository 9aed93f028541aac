// About box ("Info"): program name and version.
#pragma once

#include <QDialog>

// Declares a dialog whose widgets are public pointers, owned through Qt parent links; resizeEvent
// uses some of them unchecked, so they must live as long as the dialog.
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    QLabel* ProgramIcon = nullptr;
    QLabel* lblProgramName = nullptr;
    QLabel* lblProgramVersion = nullptr;
    QPlainTextEdit* memWarning = nullptr;
    QWidget* pnlButtons = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
