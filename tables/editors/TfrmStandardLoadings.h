// Editor of the standard-loading library: named member loads with type, value and whether the
// value is per unit of field width.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "tables/editors/TLibraryEditor.h"

class QCheckBox;
class QComboBox;

// Edits loads whose unit changes with their type and with the field-width box. UpdateUnits
// therefore also serves as the SetUnitLabels hook and runs after a change to either control.
class TfrmStandardLoadings : public TLibraryEditor {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 211;

    explicit TfrmStandardLoadings(QWidget* parent = nullptr);

    QComboBox* cbLoadType = nullptr;
    QCheckBox* dbcbUsesFieldWidth = nullptr;
    TCustomVekNumEdit* edtValue = nullptr;
    QLabel* lblUnitValue = nullptr;

    void InitLoadTypeComboBox();
    // Combo index and load type differ by one: type 1 is index 0 and type 11 is index 10. A combo
    // without a selection has index -1 and gives type 0.
    static int CBIndexFromLoadTypeNumber(int type) { return type - 1; }
    static int LoadTypeNumberFromCBIndex(int index) { return index + 1; }
    void UpdateUnits();
    double ValueUnitFactor() const;
    void AcceptValue();
    void AcceptLoadType();
    void dbcbUsesFieldWidthClick();

protected:
    TLibraryDataModule* Library() const override;
    TUserRight Right() const override { return urEditStandardLoadings; }
    QString NotOpenMessage() const override;
    QString AddAbandonQuestion() const override;
    QString BufferName() const override;
    void SetBufferName(const QString& name) override;
    void SetBufferChanged() override;
    void SetUnitLabels() override { UpdateUnits(); }
    void EnableEditing(bool enabled) override;
    void RefreshValues() override;
    void KeepValues() override;
    void WriteKeptValues() override;
    QWidget* FocusAfterName() const override;

private:
    int ValueQuantity() const;

    // Copy of the buffer's values, in stored units, from KeepValues until WriteKeptValues.
    int FKeptType = 0;
    bool FKeptUsesFieldWidth = false;
    double FKeptValue = 0.0;
    // True while RefreshValues fills the controls; AcceptLoadType then returns without touching
    // the buffer.
    bool FRefreshing = false;
};

extern TSingleInstance<TfrmStandardLoadings> frmStandardLoadings;
