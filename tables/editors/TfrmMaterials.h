// Editor of the material library: names with modulus of elasticity and specific mass.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "tables/editors/TLibraryEditor.h"

// Supplies what the shared library editor needs to work on materials: the library, the user right,
// the messages, the buffer access and the two value edits. The base class decides when the
// overrides are called.
class TfrmMaterials : public TLibraryEditor {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 173;

    explicit TfrmMaterials(QWidget* parent = nullptr);

    TCustomVekNumEdit* edtE = nullptr;
    TCustomVekNumEdit* edtSw = nullptr;
    QLabel* lblUnitE = nullptr;
    QLabel* lblUnitSw = nullptr;

    // Called when their edit is left; each puts the number into the module's buffer.
    void AcceptE();
    void AcceptSw();

protected:
    TLibraryDataModule* Library() const override;
    TUserRight Right() const override { return urEditMaterials; }
    QString NotOpenMessage() const override;
    QString AddAbandonQuestion() const override;
    QString BufferName() const override;
    void SetBufferName(const QString& name) override;
    void SetBufferChanged() override;
    void SetUnitLabels() override;
    void EnableEditing(bool enabled) override;
    void RefreshValues() override;
    void KeepValues() override;
    void WriteKeptValues() override;
    QWidget* FocusAfterName() const override;

private:
    // Meaningful only from KeepValues to WriteKeptValues, while a record is being added.
    double FKeptE = 0.0;
    double FKeptSw = 0.0;
};

// The program's one instance; nullptr until the program creates it.
extern TSingleInstance<TfrmMaterials> frmMaterials;
