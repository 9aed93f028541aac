// A table window: a tree of the input and result tables on the left, the table dialog docked on
// the right, a tool bar with the loading list, the member field, pickers and load tools, and an
// info panel. Its tag is slot + 256 × table.
#pragma once

#include "tables/TOswTableCommands.h"
#include "tables/input/TInputTabledlg.h"

#include <QPalette>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

class TTableInputForm : public QWidget, public TOswTableCommands {
    Q_OBJECT
    Q_PROPERTY(int SelectedTableIndex READ GetSelectedTableIndex)
public:
    explicit TTableInputForm(int slot, QWidget* parent = nullptr);
    ~TTableInputForm() override;

    // After every change of the model from this window: redraw the other windows.
    static std::function<void(TTableInputForm& sender)> OnModelWritten;
    // Calculates the project before a result table is shown.
    static std::function<void()> CalculateProject;
    // The table's editing actions (cut, copy, paste, insert, add, delete rows) became (un)available.
    static std::function<void(const bool (&allowed)[6])> OnActionStates;

    int Tag() const { return FTag; }
    int Slot() const { return FTag & 0xFF; }
    int ShownTable() const { return (FTag >> 8) & 0xFF; }
    int GetSelectedTableIndex() const;
    TInputTabledlg* InputTableDlg() const { return FInputTableDlg; }

    void SelectTable(int index);
    void ReUpdateComboLoadcase(bool force) override;
    void UpdateComboLoadcase(bool loadcases, bool combinations, bool force);
    void SetLoadNumFromIndex(int index);
    void TableRefreshData() override;
    void EnableControls(int table);
    void PanelsEnable();
    void FormActivate();
    void FormDeactivate();
    void SetMemberLoadPlaceType(TMemberLoadPlaceType type);
    TMemberLoadPlaceType GetMemberLoadPlaceType() const;
    void EnterMember();

    // TOswTableCommands
    void HandleCut() override { FInputTableDlg->HandleCut(); }
    void HandleCopy() override { FInputTableDlg->HandleCopy(); }
    void HandlePaste() override { FInputTableDlg->HandlePaste(); }
    void HandleInsertRow() override { FInputTableDlg->HandleInsertRow(); }
    void HandleAddRow() override { FInputTableDlg->HandleAddRow(); }
    void HandleDelete() override { FInputTableDlg->HandleDelete(); }
    void UnitsUpdate() override;

    static const QStringList& TableTitles();

    QTreeWidget* tvTable = nullptr;
    QWidget* pnlTools1 = nullptr;
    QWidget* pnlMember = nullptr;
    QLabel* lblMember = nullptr;
    QLineEdit* edtMember = nullptr;
    QSpinBox* udMember = nullptr;
    QWidget* pnlLoadcase = nullptr;
    QComboBox* cbLoadcase = nullptr;
    QPushButton* MaterialButton = nullptr;
    QPushButton* MemberStandardProfileButton = nullptr;
    QPushButton* ProjectProfileButton = nullptr;
    QPushButton* ProfileStandardProfileButton = nullptr;
    QPushButton* AddMemberProfilesButton = nullptr;
    QPushButton* StandardLoadButton = nullptr;
    QPushButton* CalculateLoadButton = nullptr;
    QPushButton* CalculateOwnWeightButton = nullptr;
    QGroupBox* LoadPositionsGroupBox = nullptr;
    QRadioButton* RelativeRadioButton = nullptr;
    QRadioButton* AbsoluteFromBeginRadioButton = nullptr;
    QRadioButton* AbsoluteFromEndRadioButton = nullptr;
    QWidget* pnlInfo = nullptr;
    QLabel* lblInfo1 = nullptr;
    QLabel* lblInfo2 = nullptr;
    QMenu* mnuEdit = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tvTableChange();
    void SelectTreeNode(int index);
    // The tree's arrow keys step from table to table over the group nodes, which show no table
    // of their own and would return the selection to the table shown.
    bool TreeKey(int key);
    void UpdateInfo();
    // Swaps begin and end of member loads placed backwards and warns; true when any was swapped.
    bool CorrectMemberLoads();
    void DataUpdated();
    void EnableExternalActionStates();
    QTreeWidgetItem* NodeAt(int index) const;
    void LayoutToolBar();
    void PlaceTools();
    // Only the active window (or one outside a window area) drives the main window's edit commands.
    bool DrivesEditCommands() const;
    // The tree's selection in the highlight colour while the tree has the focus, muted otherwise.
    void ShowTreeFocus(bool focused);

    int FTag = 0;
    std::string msStatus;  // the window's status-bar text (empty)
    int mnLoadNum = 1;
    int mnMemberNr = 1;
    bool mbLoadcases = false;
    bool mbLoadCombinations = false;
    bool FSelecting = false;
    bool FActivationHooked = false;
    bool FActivating = false;
    TInputTabledlg* FInputTableDlg = nullptr;
    std::vector<QTreeWidgetItem*> FNodes;
    QPalette FTreePalette;
    std::vector<QWidget*> FShownTools;  // the tool bar's buttons and group box of the shown table
};
