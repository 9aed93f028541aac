// Base of every form of the library: help page names, translation from the language file,
// deferred notifications after creation and showing, arrow-key movement between edit fields,
// F1 and F11, a context hint, and validation of the form's number edits.
#pragma once

#include <QDialog>
#include <QEvent>

class QLineEdit;

class TKvForm : public QDialog {
    Q_OBJECT
public:
    // Event types of the two deferred notifications (window messages 1125 and 1126).
    static constexpr int kAfterCreateEvent = QEvent::User + 101;
    static constexpr int kAfterShowEvent = QEvent::User + 102;

    explicit TKvForm(QWidget* owner = nullptr);
    ~TKvForm() override;

    virtual void HandleShowHint(QString& hint, bool& canShow, const QPoint& globalPos);
    virtual void AfterCreate();
    virtual void AfterShow();
    // Caption, and Caption, Hint and Items of the owned components, from the language file.
    virtual void ApplyLanguageStrings();
    virtual void SetStringsForLanguage();
    virtual void UpdateDataToForm();
    virtual void UpdateDataFromForm();
    // Validates the library number edits in creation order; the first that fails gets the focus.
    virtual bool ValidateData();
    virtual bool FormDataValid();
    virtual bool IsCopyToClipboardAllowed();
    virtual bool IsPrintAllowed();
    virtual bool IsPrintPreviewAllowed();
    virtual bool IsExportAllowed();

    // Key preview: runs before the focused control sees the key; the key is not consumed.
    virtual void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // Places the form at the top left of its owner's client (MDI) area, with that area's size.
    void FitToOwner();
    void SetContextHint(const QString& text);
    // The next (or previous) focusable edit field after the focused control, in tab order.
    QWidget* FindNextEditControl(bool forward) const;

    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int context) { FHelpContext = context; }
    const QString& HelpPage() const { return FHelpPage; }
    const QString& HelpFormName() const { return FHelpFormName; }
    bool CursorNavigation() const { return FCursorNavigation; }
    void SetCursorNavigation(bool value) { FCursorNavigation = value; }
    bool FormShowFinished() const { return FFormShowFinished; }
    bool BatchProcessing() const { return FBatchProcessing; }
    void SetBatchProcessing(bool value) { FBatchProcessing = value; }
    QWidget* ContextHintControl() const { return FContextHintControl; }
    void SetContextHintControl(QWidget* control) { FContextHintControl = control; }
    const QString& ContextHint() const { return FContextHint; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A key press on the focused control of this form, seen first; true swallows it.
    virtual bool PreviewKeyPress(QKeyEvent* event);
    void FormShow();

    QWidget* FContextHintControl = nullptr;
    QString FContextHint;
    QString FHelpPage;
    QString FHelpFormName;
    bool FCursorNavigation = true;
    bool FFormShowFinished = false;
    bool FBatchProcessing = false;
    int FHelpContext = 125;

private:
    void RestoreHintHandler();
    bool FHintInstalled = false;
};

// Whether a control is an edit field for the arrow-key navigation (multi-line edits are not).
bool KvIsEditField(const QWidget* widget);
