// Property dialog of one member: its nodes, its connection type and its profile (a project
// profile number or a library profile name); the length is shown only.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "graphics/dialogs/TfrmEdit.h"

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class TOswTypeChoice;
class TVekNumEdit;

class TfrmEditMember : public TfrmEdit {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 206;

    explicit TfrmEditMember(QWidget* parent = nullptr);
    void SetItemNr(int n) override;

    // The profile pickers, set by the program: given the profile text, they show their dialog and
    // put the chosen profile into it; false on Cancel. Without one its menu entry is disabled.
    static std::function<bool(QWidget* owner, TConstruction* c, QString& profile)> PickProjectProfile;
    static std::function<bool(QWidget* owner, QString& profile)> PickStandardProfile;

    QLabel* lblStartnode = nullptr;
    TVekNumEdit* edtStartnode = nullptr;
    QLabel* lblEndNode = nullptr;
    TVekNumEdit* edtEndNode = nullptr;
    TOswTypeChoice* gbMemberType = nullptr;
    QLabel* lblProfile = nullptr;
    QLineEdit* edtProfile = nullptr;
    QPushButton* btnProfile = nullptr;
    QMenu* mnuProfile = nullptr;
    QAction* mnuPrProject = nullptr;
    QAction* mnuPrStandard = nullptr;
    QLabel* lblLength = nullptr;
    TVekNumEdit* edtLength = nullptr;
    QLabel* lblLengthUnit = nullptr;

    void btnProfileClick();
    void mnuPrProjectClick();
    void mnuPrStandardClick();

protected:
    void FormShow() override;
    void btnOKClick() override;
};

extern TSingleInstance<TfrmEditMember> frmEditMember;
