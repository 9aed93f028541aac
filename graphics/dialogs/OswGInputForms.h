// Small forms of the graphical input: the selection-mode strip, the display-settings dialog,
// the title-block texts dialog and the value popup of the drawing windows.
#pragma once

#include "library/gui/TfrmDialog.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TfrmGInput;

// A borderless strip of seven buttons choosing the pointer mode's selection mode.
class TfrmMenuDrawTools : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMenuDrawTools(TfrmGInput* input, QWidget* parent = nullptr);

    // sbSelectAll .. sbSelectMemberLoad: selection modes 0..6.
    std::array<QToolButton*, 7> sbSelect{};
    int nPointerSelection = -1;

    // Opens the strip with its top-left corner at a screen point.
    void Popup(const QPoint& at);
    // A button: choose the mode and close (also while hidden: the mode is applied).
    void SelectClick(int mode);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    TfrmGInput* input_;
};

// The five display settings of the graphical input window.
class TfrmGraphSettings : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmGraphSettings(TfrmGInput* input, QWidget* parent = nullptr);

    QCheckBox* cbGrid = nullptr;
    QCheckBox* cbSnap = nullptr;
    QCheckBox* cbDeform = nullptr;
    QCheckBox* cbLargeCursor = nullptr;
    QCheckBox* cbYReversed = nullptr;

    void FormShow();
    void OKClick();
    // Called after OK to refresh the drawing windows.
    std::function<void()> RefreshGOutputs;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TfrmGInput* input_;
};

// The editable texts of the print frame's title block.
class TfrmFrameLegend : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmFrameLegend(QWidget* parent = nullptr);

    QLabel* lblDate = nullptr;
    QLineEdit* edtText12b = nullptr;
    QLabel* lblDrw = nullptr;
    QLineEdit* edtText13b = nullptr;
    QLineEdit* edtText21a = nullptr;
    QLineEdit* edtText21b = nullptr;
    QLineEdit* edtText21c = nullptr;
    QLineEdit* edtText22a = nullptr;
    QLabel* lblCtr = nullptr;
    QLineEdit* edtText32b = nullptr;
    QLabel* lblForm = nullptr;
    QLineEdit* edtText33b = nullptr;

    void FormShow();
    void OKClick();

protected:
    void showEvent(QShowEvent* event) override;
};

// A borderless box with a titled, read-only text; closes on Escape, when it loses the focus, and
// when the user goes on elsewhere (another window, a key or a click outside it).
class TfrmPopupInfo : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPopupInfo(QWidget* parent = nullptr);

    QGroupBox* gbPopupInfo = nullptr;
    QPlainTextEdit* mmoPopupInfo = nullptr;

    // Sizes the box to the lines of the text.
    void AutoSize();
    // Puts the top-left corner at a screen point, kept on the screen.
    void Position(int x, int y);
    // Fills caption and lines, sizes and shows the popup at a screen point.
    void Show(const QString& caption, const QStringList& lines, const QPoint& globalPos);
    QString Caption() const;
    QString Text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    // While shown, a press of a mouse button anywhere else closes it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QMetaObject::Connection focusWatch_, stateWatch_;
};
