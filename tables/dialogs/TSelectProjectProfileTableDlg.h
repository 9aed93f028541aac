// Modal picker of a project profile in a table of the project's own profiles, which can be edited
// in the same dialog. The caller sets its profile text, shows it and reads the chosen profile
// number after OK; the edited profiles are then already written back to the model.
#pragma once

#include "tables/dialogs/TKvTableDlg.h"

class TConstruction;

class TSelectProjectProfileTableDlg : public TKvTableDlg {
    Q_OBJECT
public:
    // Works on the construction given, or on the program's model (gpConstruction).
    explicit TSelectProjectProfileTableDlg(QWidget* owner = nullptr, TConstruction* construction = nullptr);

    // In: a project-profile number as text, or a library name. Out after OK: the chosen number.
    const QString& ProfileName() const { return FProfileName; }
    void SetProfileName(const QString& name) { FProfileName = name; }

    void DefineColumns();
    void FillTableFromData() override;
    // The checks; then rows deleted and inserted in the dialog go through the model's profile
    // operations and the values are written back.
    void ReadDataFromTable() override;
    void AfterNewRow() override;
    // Rows of profiles that members use go only after a question; No keeps them.
    void DeleteRows() override;
    void DeleteEmptyRow() override;
    void FormShow() override;
    void accept() override;

private:
    TConstruction* Construction() const;
    // Asks before rows whose profiles members use are deleted; true when they may go.
    bool ConfirmDelete(const std::vector<int>& rows);

    QString FProfileName;
    TConstruction* FConstruction;
};
