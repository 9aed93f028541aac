// Editor of the profile library: profiles stored under their key, shown in display form, with
// description, A, I and W.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "tables/editors/TLibraryEditor.h"

// Supplies TLibraryEditor with the fields and hooks for profile records. A further value field has
// to be handled in the enabling, refreshing, keeping and write-back hooks together, and in
// SetUnitLabels if it has a unit.
class TfrmProfiles : public TLibraryEditor {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 185;

    explicit TfrmProfiles(QWidget* parent = nullptr);

    QLineEdit* edtDescription = nullptr;
    TCustomVekNumEdit* edtA = nullptr;
    TCustomVekNumEdit* edtI = nullptr;
    TCustomVekNumEdit* edtW = nullptr;
    QLabel* lblUnitA = nullptr;
    QLabel* lblUnitI = nullptr;
    QLabel* lblUnitW = nullptr;

    void AcceptDescription();
    void AcceptA();
    void AcceptI();
    void AcceptW();

protected:
    TLibraryDataModule* Library() const override;
    TUserRight Right() const override { return urEditProfiles; }
    QString NotOpenMessage() const override;
    QString AddAbandonQuestion() const override;
    // The two name conversions belong together: StoredName takes typed text to the key under which
    // a record is stored, and ShownName takes a key to the text for the screen. A change to one
    // needs the matching change to the other.
    QString StoredName(const QString& typed) const override;
    QString ShownName(const QString& stored) const override;
    QString BufferName() const override;
    void SetBufferName(const QString& name) override;
    void SetBufferChanged() override;
    void SetUnitLabels() override;
    void EnableEditing(bool enabled) override;
    void RefreshValues() override;
    void KeepValues() override;
    void WriteKeptValues() override;
    QWidget* FocusAfterName() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hold one record's values from KeepValues until WriteKeptValues.
    QString FKeptDescription;
    double FKeptA = 0.0;
    double FKeptI = 0.0;
    double FKeptW = 0.0;
};

extern TSingleInstance<TfrmProfiles> frmProfiles;
