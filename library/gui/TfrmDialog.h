// Base of the program's small modal dialogs: a content panel and OK, Cancel and Help buttons
// laid out from the right in a button panel along the bottom.
#pragma once

#include <QDialog>

class QFrame;
class QPushButton;
class QWidget;

// Height of the button bar of the dialogs.
inline constexpr int kDialogButtonBarHeight = 36;
// Lays out OK, Cancel and Help (80 x 24, 85 apart) from the right of a dialog's button bar.
void LayOutDialogButtons(QWidget* bar, QPushButton* ok, QPushButton* cancel, QPushButton* help);

class TfrmDialog : public QDialog {
    Q_OBJECT
public:
    // Modal results: exec() returns 1 for OK and 2 for Cancel (also Escape and the close box).
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    // Made with its panels and buttons, which a derived dialog fills in its constructor.
    explicit TfrmDialog(QWidget* parent = nullptr);
    // Made without them, for a dialog made at start that may never be shown: its first show, or
    // the first use of them through the dialog's own members, runs FormCreate.
    struct TContentOnFirstUse {};
    static constexpr TContentOnFirstUse ContentOnFirstUse{};
    TfrmDialog(QWidget* parent, TContentOnFirstUse);

    // Makes the panels and buttons and lays them out, once.
    void FormCreate();

    // Null until FormCreate has run.
    QFrame* pnlMain = nullptr;
    QWidget* pnlButtons = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

    int HelpContext() const { return nHelpContext; }
    void SetHelpContext(int context) { nHelpContext = context; }

    void FormResize();
    void btnOKClick();
    void btnCancelClick();
    void btnHelpClick();

    void reject() override;  // Escape and the close box: Cancel
    void setVisible(bool visible) override;

    // The content panel's layout with the button bar below it.
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int nHelpContext = 0;
    bool bShownOnce_ = false;
};
