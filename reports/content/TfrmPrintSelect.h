// The print selection dialog "Afdruk selectie": which lists, loadings and members the list
// printout and the report hold. It edits the project's print list through the list selection
// flags; the print list changes only on OK.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "library/gui/TfrmDialog.h"

class QCheckBox;
class QGroupBox;
class QListWidget;
class QTabWidget;
class TConstruction;

class TfrmPrintSelect : public TfrmDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 107;

    explicit TfrmPrintSelect(QWidget* parent = nullptr);

    // The project edited; the program's project (gpConstruction) when none is set.
    TConstruction* mpConstruction = nullptr;

    QPushButton* btnDefault = nullptr;
    QTabWidget* pcPrintSelections = nullptr;
    QWidget* tabInput = nullptr;
    QWidget* tabResults = nullptr;
    QWidget* tabLoadCases = nullptr;
    QWidget* tabMember = nullptr;
    // The 18 check boxes by kind flag (0 front page .. 17 member overview).
    QCheckBox* cbKind[18] = {};
    QGroupBox* gbAvailableLCases = nullptr;
    QGroupBox* gbSelectedLCases = nullptr;
    QListWidget* lbAvailableLCases = nullptr;
    QListWidget* lbSelectedLCases = nullptr;
    QPushButton* btnAddLC = nullptr;
    QPushButton* btnDelLC = nullptr;
    QGroupBox* gbAvailableMembers = nullptr;
    QGroupBox* gbSelectedMembers = nullptr;
    QListWidget* lbAvailableMembers = nullptr;
    QListWidget* lbSelectedMembers = nullptr;
    QPushButton* btnAddMember = nullptr;
    QPushButton* btnDelMember = nullptr;

    // Print list -> flags -> controls.
    void DoUpdate();
    // Controls -> flags -> print list; marks the project changed.
    void DoAccept();
    void btnOKClick();
    // The default print list shown in the controls; the project's list stays until OK.
    void btnDefaultClick();
    void SetTabMember();
    void DoUpdateLCases();
    void btnAddLCClick();
    void btnDelLCClick();
    void btnAddMemberClick();
    void btnDelMemberClick();
    void UpdateMoveButtons();
    void FormResize();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TConstruction* Model() const;
    // Flags -> controls.
    void ShowFlags();
};

// The program's one instance; nullptr until the program creates it.
extern TSingleInstance<TfrmPrintSelect> frmPrintSelect;
