// Base of the item property dialogs: a title panel, a properties panel that each derived dialog
// fills, and the OK, Cancel and Help buttons. The model is reached through the cell that holds it.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QString>

#include <string>

class QFrame;
class QLabel;
class QPushButton;
class QShowEvent;
class QResizeEvent;
class QWidget;
class TConstruction;
class TCustomVekNumEdit;

class TfrmEdit : public QDialog {
    Q_OBJECT
public:
    // Modal results: exec() returns 1 after OK and 2 after Cancel (also Escape and the close box).
    static constexpr int mrNone = 0;
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    explicit TfrmEdit(QWidget* parent = nullptr);

    // Stores the cell that holds the model (normally &gpConstruction).
    void SetConstruction(TConstruction** cell) { mpConstruction = cell; }
    // Stores the item number; derived dialogs also set their title from it. Does not touch the model.
    virtual void SetItemNr(int n) { mnItemNr = n; }
    int ItemNr() const { return mnItemNr; }
    // The title panel's caption.
    void SetTitle(const QString& text);
    void SetTitle(const std::string& text);
    void SetTitle(const char* text);
    QString Title() const;

    int HelpContext() const { return mnHelpContext; }
    void SetHelpContext(int context) { mnHelpContext = context; }

    // exec() by its Delphi name.
    int ShowModal() { return exec(); }

    // The result that closes the dialog when the current button handler ends; mrNone keeps it open.
    int ModalResult() const { return mnModalResult; }
    void SetModalResult(int result) { mnModalResult = result; }

    void reject() override;  // Escape and the close box: Cancel

    QLabel* pnlTitle = nullptr;
    QFrame* pnlProperties = nullptr;
    QWidget* pnlButtons = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

protected:
    // The model, or nullptr while no cell (or an empty one) is set.
    TConstruction* Construction() const { return mpConstruction ? *mpConstruction : nullptr; }

    // Fills the fields from the model each time the dialog is shown.
    virtual void FormShow() {}
    // Focus to OK and modal result OK; derived dialogs call it first and write their fields when the
    // result is OK. A shown number field that reads as no number keeps the dialog open with a message.
    virtual void btnOKClick();
    virtual void btnCancelClick();
    virtual void btnHelpClick();
    // Lays out the panels and buttons for the current size.
    virtual void FormResize();
    // Fixes the dialog's size to what the layout of pnlProperties asks, at least minWidth wide.
    void FitToProperties(int minWidth);
    // False, with a message naming the field, the focus on it and the dialog kept open, when the
    // project file would not keep the field's text as it stands.
    bool AcceptStorableText(QLineEdit* field, const QString& fieldName);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Entering or leaving a number field that reads as no number leaves its text as it was typed.
    bool eventFilter(QObject* watched, QEvent* event) override;

    int mnItemNr = 0;
    TConstruction** mpConstruction = nullptr;
    // OK refuses a shown number field that reads as no number (a dialog whose empty field has a
    // meaning of its own switches this off).
    bool mbNumbersRequired = true;

private:
    // The first shown and enabled number field whose text reads as no number, or nullptr.
    TCustomVekNumEdit* UnreadableNumberField() const;
    // Runs a button handler and closes with the modal result it set.
    void RunButton(void (TfrmEdit::*handler)());

    int mnHelpContext = 0;
    int mnModalResult = mrNone;
};
