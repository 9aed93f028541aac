// The commands that the main window passes on to the active table window.
#pragma once

class TOswTableCommands {
public:
    virtual ~TOswTableCommands() = default;

    virtual void HandleCut() = 0;
    virtual void HandleCopy() = 0;
    virtual void HandlePaste() = 0;
    virtual void HandleInsertRow() = 0;
    virtual void HandleAddRow() = 0;
    virtual void HandleDelete() = 0;
    // Redefines the shown table's columns in the program's current units.
    virtual void UnitsUpdate() {}
    // Rebuilds the loading list (always when forced, else only when the table needs other loadings).
    virtual void ReUpdateComboLoadcase(bool /*force*/) {}
    // Refills the shown table from the model.
    virtual void TableRefreshData() {}
};
