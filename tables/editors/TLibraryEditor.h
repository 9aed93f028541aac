// What the three library editors share: the name list of the library on the left with the count
// and the Add and Delete buttons, the value group on the right, Close and Help at the bottom, and
// the add, rename, delete and close logic that writes through the library module's current-record
// buffer. Editing needs the library's user right; without it the window only browses.
#pragma once

#include "model/OswVar.h"

#include <QDialog>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCustomVekNumEdit;
class TLibraryDataModule;
class TLibraryPickGrid;

class TLibraryEditor : public QDialog {
    Q_OBJECT
public:
    explicit TLibraryEditor(QWidget* parent = nullptr);

    TLibraryPickGrid* dbgrdLibrary = nullptr;
    QWidget* pnlEditButtons = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnAdd = nullptr;
    QGroupBox* gbValues = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* edtName = nullptr;
    QWidget* pnlButtons = nullptr;
    QPushButton* btnOK = nullptr;  // "&Sluiten"
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

    int HelpContext() const { return FHelpContext; }
    bool Adding() const { return FAdding; }
    bool Failed() const { return FFailed; }

    void FormShow();
    void FormResize();
    void UpdateDialog();
    // Takes the typed name; false when it was refused and the user wants to try again.
    bool AcceptName();
    void btnAddClick();
    void btnDeleteClick();
    void btnOKClick();
    void btnCancelClick();
    void btnHelpClick();
    // Shows the current record in the name edit and the value edits.
    void RefreshFromRecord();

    void reject() override;  // Escape presses Close

protected:
    virtual TLibraryDataModule* Library() const = 0;
    virtual TUserRight Right() const = 0;
    virtual QString NotOpenMessage() const = 0;
    virtual QString AddAbandonQuestion() const = 0;
    // The name as stored and compared (profiles: the key), and as shown.
    virtual QString StoredName(const QString& typed) const { return typed; }
    virtual QString ShownName(const QString& stored) const { return stored; }
    virtual QString BufferName() const = 0;
    virtual void SetBufferName(const QString& name) = 0;
    virtual void SetBufferChanged() = 0;
    virtual void SetUnitLabels() = 0;
    virtual void EnableEditing(bool enabled) = 0;
    // Shows the current record's values (the name excepted).
    virtual void RefreshValues() = 0;
    // Add: the buffer's values are kept before the append; after it they are written into the
    // new record (being inserted) and put back into the buffer.
    virtual void KeepValues() = 0;
    virtual void WriteKeptValues() = 0;
    virtual QWidget* FocusAfterName() const = 0;

    // A row of the value group: label, edit and (optional) unit label.
    void AddValueRow(QLabel* label, QWidget* edit, QLabel* unit = nullptr);
    // A number edit of the value group; it accepts its value when it is left.
    TCustomVekNumEdit* NumberEdit(const char* name, int valueType, int maxLength, int digits, double min, double max,
                                  void (TLibraryEditor::*accept)());
    // The edit's number (0 when it does not read) clamped to its limits.
    static double EditNumber(const TCustomVekNumEdit* edit);
    // Shows a value in the edit's notation: clamped to its limits, then times the unit factor.
    static void ShowNumber(TCustomVekNumEdit* edit, double value, double factor);
    // The program's unit factor and braced unit name of a quantity (1 and "" for none).
    static double UnitFactor(int quantity);
    static QString UnitName(int quantity);
    void SetHelpContext(int context) { FHelpContext = context; }
    bool HasRight() const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void NameKeyEnter();
    void NameExit();
    void Refill();

    QGridLayout* FValueLayout = nullptr;
    int FValueRows = 0;
    int FHelpContext = 0;
    bool FAdding = false;
    bool FFailed = false;
    bool FNameAccepted = false;
    bool FInAccept = false;
    bool bShownOnce_ = false;
};
